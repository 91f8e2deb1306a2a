#pragma once

#include <optional>
#include <string_view>

#include "platform/math/vector.h"
#include "platform/ui/look.h"

namespace marchland::ui {

enum class Align : std::uint8_t { Start, Middle, End };

/// What becomes of a line that is wider than its widget.
enum class Overflow : std::uint8_t { Show, Wrap, Ellipsis };

struct TextStyle {
    StateColor color{WHITE};
    /// Of a copy one pixel lower, which sets the text off from a busy ground.
    Color shadow;
    /// The room kept free at the sides, and above and below.
    Vector2 padding;
    int fontSize = 16;
    Align align = Align::Start;
    Align verticalAlign = Align::Middle;
    Overflow overflow = Overflow::Show;
    bool bold = false;
    /// Tags and line breaks mean nothing in plain text.
    bool plain = false;
};

/// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; else none.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace marchland::ui
