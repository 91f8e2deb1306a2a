/*
 * Keeps a control's colours for single states in a table that copies of a StateColor share.
 */
#include "platform/ui/look.h"

namespace marchland::ui {

void StateColor::Set(ControlState state, Color color) {
    // The table is copied and replaced, so that other holders keep their colours.
    Others others = _others ? *_others : Others();
    others.at(static_cast<std::size_t>(state)) = color;
    _others = std::make_shared<const Others>(others);
}

Color StateColor::Other(StateSet states) const {
    for (const ControlState state : {ControlState::Pressed, ControlState::Selected, ControlState::Hover}) {
        const std::optional<Color>& color = _others->at(static_cast<std::size_t>(state));
        // A state without a colour is passed over: pressed and hovered, with a hover colour alone,
        // gives that one.
        if (color && states.Has(state)) return *color;
    }
    return normal;
}

}  // namespace marchland::ui
