/*
 * Turns input fed at any time into a state that holds for a frame. The Feed methods only queue
 * changes in `_fed`; BeginFrame, run in the Controls phase, clears the last frame's changes and
 * applies the queue in order. An Apply that returns false ends the frame's intake, and its change
 * is tried again next frame.
 */
#include "platform/device/input.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace marchland {

// The callback keeps `this`, so the object must stay at its address while subscribed.
Input::Input() : _frame(Engine::Current().At(FramePhase::Controls).Subscribe([this] { BeginFrame(); })) {}

// The pointer leads into `_touches`, so it must not be kept past the next BeginFrame.
const Touch* Input::FindTouch(int finger) const {
    const auto found = std::ranges::find(_touches, finger, &Touch::finger);
    return found == _touches.end() ? nullptr : &*found;
}

void Input::FeedTouch(TouchPhase phase, int finger, Vector2 position) {
    _fed.emplace_back(TouchChange{phase, {finger, position}});
}
void Input::FeedRightButton(TouchPhase phase, Vector2 position) {
    _fed.emplace_back(RightButtonChange{phase, position});
}
void Input::FeedWheel(float amount) { _fed.emplace_back(WheelTurn{amount}); }
void Input::FeedText(std::string text) {
    // A keystroke with empty text counts as a key, and its default key is Escape, so empty text
    // must not be queued.
    if (!text.empty()) _fed.emplace_back(Keystroke{std::move(text)});
}
void Input::FeedKey(Key key) { _fed.emplace_back(Keystroke{{}, key}); }

void Input::BeginFrame() {
    for (ButtonState& button : _buttons) button.changed = false;
    _wheel = 0;
    _touchChanges.clear();
    _keystrokes.clear();

    std::size_t applied = 0;
    // Stopping at the first change that must wait keeps those behind it from overtaking it.
    while (applied < _fed.size() && std::visit([this](const auto& fed) { return Apply(fed); }, _fed[applied])) {
        ++applied;
    }
    _fed.erase(_fed.begin(), _fed.begin() + applied);
}

bool Input::Apply(const TouchChange& change) {
    const int finger = change.touch.finger;
    // When a finger's Began and Ended are fed together, Began is applied and Ended finds it here,
    // so it waits a frame.
    const bool cameOrLeft = std::any_of(_touchChanges.begin(), _touchChanges.end(), [&](const TouchChange& earlier) {
        return earlier.touch.finger == finger && earlier.phase != TouchPhase::Moved;
    });
    // A touch may move the focus, so what was typed before it is delivered first.
    if (cameOrLeft || (change.phase == TouchPhase::Began && !_keystrokes.empty())) return false;
    // This comes before the touch lists change, so a refusal leaves them untouched for the retry.
    if (finger == 0 && !ApplyToPointer(PointerButton::Left, change.phase, change.touch.position)) return false;

    const auto down = std::ranges::find(_touches, finger, &Touch::finger);
    if (down == _touches.end()) {
        // Finger 0 moving while up has already moved the pointer above, and is no touch change.
        if (change.phase != TouchPhase::Began) return true;
        _touches.push_back(change.touch);
        _touchChanges.push_back(change);
    } else if (change.phase == TouchPhase::Ended) {
        _touches.erase(down);
        _touchChanges.push_back(change);
    } else {
        *down = change.touch;
        // A second Began for a finger already down is recorded as a move.
        _touchChanges.push_back({TouchPhase::Moved, change.touch});
    }
    return true;
}

bool Input::Apply(const RightButtonChange& change) {
    return ApplyToPointer(PointerButton::Right, change.phase, change.position);
}

bool Input::Apply(const WheelTurn& turn) {
    _wheel += turn.amount;
    return true;
}

bool Input::Apply(const Keystroke& keystroke) {
    _keystrokes.push_back(keystroke);
    return true;
}

bool Input::ApplyToPointer(PointerButton button, TouchPhase phase, Vector2 position) {
    ButtonState& state = _buttons[static_cast<std::size_t>(button)];
    // The frame in which a button changes shows the pointer where that happened.
    const bool pinned = _buttons[0].changed || _buttons[1].changed;
    // After a left press at (5, 5), a right press there shares the frame, but one at (9, 9) waits.
    if (state.changed || (pinned && position != _pointer)) return false;
    _pointer = position;
    if (phase == TouchPhase::Moved) return true;
    const bool held = phase == TouchPhase::Began;
    // A repeated press or release leaves `changed` false, so it does not count as a new click.
    state = {held, held != state.held};
    return true;
}

}  // namespace marchland
