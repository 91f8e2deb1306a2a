/*
 * Draws the square once, when the cell is built; SetLook then changes only its fill and its label.
 */
#include "editor/pos_cell.h"

namespace marchland::editor {

void PosCell::OnBuilt() {
    constexpr float OUTLINE = 2;
    bg = &Child<ui::Graph>("bg");
    text = &Child<ui::Label>("text");
    bg->DrawRect({SIDE, SIDE}, OUTLINE, BLACK, CELL_GRAY);
}

void PosCell::SetLook(const CellLook& look) {
    bg->SetFillColor(look.fill);
    text->SetText(look.label);
}

}  // namespace marchland::editor
