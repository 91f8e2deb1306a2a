#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/event.h"
#include "platform/math/vector.h"

namespace marchland {

inline constexpr float WHEEL_NOTCH = 0.1f;

enum class PointerButton { Left, Right };
enum class TouchPhase { Began, Moved, Ended };
enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Tab, Escape, SelectAll };

/// Positions here are screen pixels, from the bottom-left.
struct Touch {
    int finger = 0;
    Vector2 position;
};

struct TouchChange {
    TouchPhase phase = TouchPhase::Began;
    Touch touch;
};

/// Text typed, or else an editing key.
struct Keystroke {
    std::string text;
    Key key = Key::Escape;
};

/// What the player does. A service. Finger 0 is also the pointer and its left button.
///
/// The window, a recording or a test feeds it at any time. What was fed shows from the next frame's input phase on,
/// or in this frame when it was fed during that phase, and then stays as it is for the frame. A button or finger that
/// goes down and up between two frames is spread over two, so that no click is lost.
class Input {
public:
    Input();

    Vector2 PointerPosition() const { return _pointer; }
    bool IsHeld(PointerButton button) const { return State(button).held; }
    bool WentDown(PointerButton button) const { return State(button).changed && State(button).held; }
    bool WentUp(PointerButton button) const { return State(button).changed && !State(button).held; }
    /// This frame's turn of the wheel: WHEEL_NOTCH a notch, positive forward.
    float Wheel() const { return _wheel; }
    /// The fingers that are down, in the order they came.
    const std::vector<Touch>& Touches() const { return _touches; }
    /// None unless that finger is down.
    const Touch* FindTouch(int finger) const;
    /// What the fingers did in this frame, in order. The pointer moving with no button held is not among them.
    const std::vector<TouchChange>& TouchChanges() const { return _touchChanges; }
    const std::vector<Keystroke>& Keystrokes() const { return _keystrokes; }

    void FeedTouch(TouchPhase phase, int finger, Vector2 position);
    void FeedRightButton(TouchPhase phase, Vector2 position);
    void FeedWheel(float amount);
    void FeedText(std::string text);
    void FeedKey(Key key);

private:
    struct RightButtonChange {
        TouchPhase phase;
        Vector2 position;
    };
    struct WheelTurn {
        float amount;
    };
    struct ButtonState {
        bool held = false;
        bool changed = false;
    };

    void BeginFrame();
    /// Each is false when what it is given has to wait for the next frame.
    bool Apply(const TouchChange& change);
    bool Apply(const RightButtonChange& change);
    bool Apply(const WheelTurn& turn);
    bool Apply(const Keystroke& keystroke);
    bool ApplyToPointer(PointerButton button, TouchPhase phase, Vector2 position);
    const ButtonState& State(PointerButton button) const { return _buttons[static_cast<std::size_t>(button)]; }

    std::vector<std::variant<TouchChange, RightButtonChange, WheelTurn, Keystroke>> _fed;
    Vector2 _pointer;
    std::array<ButtonState, 2> _buttons;
    float _wheel = 0;
    std::vector<Touch> _touches;
    std::vector<TouchChange> _touchChanges;
    std::vector<Keystroke> _keystrokes;
    Subscription _frame;
};

}  // namespace marchland
