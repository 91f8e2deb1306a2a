/*
 * Writes a widget's box as a plain shape.
 */
#include "platform/ui/graph.h"

namespace marchland::ui {

void Graph::DrawRect(Vector2 size, float lineWidth, Color lineColor, Color fillColor) {
    SetSize(size);
    // Replaces the whole box, so radius, shade and shadow go back to 0.
    EditBox() = {StateColor(fillColor), StateColor(lineColor), lineWidth};
}

void Graph::SetFillColor(Color color) {
    if (color != FillColor()) EditBox().fill.normal = color;
}

}  // namespace marchland::ui
