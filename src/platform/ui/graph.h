#pragma once

#include "platform/math/color.h"
#include "platform/ui/widget.h"

namespace marchland::ui {

/// A plain shape: a widget that is nothing but its box.
class Graph final : public Widget {
public:
    /// Becomes a rectangle of that size, with its outline inside it.
    void DrawRect(Vector2 size, float lineWidth, Color lineColor, Color fillColor);
    Color FillColor() const { return GetBox() ? GetBox()->fill.normal : Color(); }
    void SetFillColor(Color color);
};

}  // namespace marchland::ui
