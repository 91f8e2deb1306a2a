#pragma once

#include "editor/data/cell_look.h"
#include "platform/ui/container.h"
#include "platform/ui/graph.h"
#include "platform/ui/label.h"

namespace marchland::editor {

/// What a cell object shows: a filled square with a label.
class PosCell final : public ui::Container {
public:
    /// In UI pixels.
    static constexpr float SIDE = 100;

    void SetLook(const CellLook& look);

    Handle<ui::Graph> bg;
    Handle<ui::Label> text;

private:
    void OnBuilt() override;
};

}  // namespace marchland::editor
