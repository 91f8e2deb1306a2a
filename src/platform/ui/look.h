#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/color.h"

namespace marchland::ui {

/// What is happening to a control. Its children take their looks from it too. An input is selected while it is edited.
enum class ControlState : std::uint8_t { Hover, Selected, Pressed };

class StateSet {
public:
    bool Has(ControlState state) const { return _bits & Bit(state); }
    void Set(ControlState state, bool on) {
        _bits = static_cast<std::uint8_t>(on ? _bits | Bit(state) : _bits & ~Bit(state));
    }
    bool IsEmpty() const { return _bits == 0; }
    bool HasAll(StateSet other) const { return (_bits & other._bits) == other._bits; }
    bool HasAny(StateSet other) const { return _bits & other._bits; }

private:
    static int Bit(ControlState state) { return 1 << static_cast<int>(state); }

    std::uint8_t _bits = 0;
};

/// A colour that may be another in some states. Pressed wins over selected, and selected over hover.
class StateColor {
public:
    explicit StateColor(Color color = {}) : normal(color) {}

    Color In(StateSet states) const { return _others && !states.IsEmpty() ? Other(states) : normal; }
    void Set(ControlState state, Color color);

    Color normal;

private:
    using Others = std::array<std::optional<Color>, 3>;

    Color Other(StateSet states) const;

    std::shared_ptr<const Others> _others;
};

/// The rectangle behind a widget. Lengths are UI pixels: up to 255 for the radius, and 31 for outline and shadow.
struct Box {
    StateColor fill;
    /// Of the outline, which lies inside the rectangle.
    StateColor line;
    float lineWidth = 0;
    float radius = 0;
    /// How much darker the fill is at the bottom than at the top, from 0 to 1.
    float shade = 0;
    /// How far a soft shadow spreads around it.
    float shadow = 0;
};

}  // namespace marchland::ui
