#pragma once

#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace marchland {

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

    Vector2 PointerPosition() const;
    bool IsHeld(PointerButton button) const;
    bool WentDown(PointerButton button) const;
    bool WentUp(PointerButton button) const;
    /// This frame's turn of the wheel: 0.1 a notch, positive forward.
    float Wheel() const;
    /// The fingers that are down, in the order they came.
    const std::vector<Touch>& Touches() const;
    /// What the fingers did in this frame, in order. The pointer moving with no button held is not among them.
    const std::vector<TouchChange>& TouchChanges() const;
    const std::vector<Keystroke>& Keystrokes() const;

    void FeedTouch(TouchPhase phase, int finger, Vector2 position);
    void FeedRightButton(TouchPhase phase, Vector2 position);
    void FeedWheel(float amount);
    void FeedText(std::string text);
    void FeedKey(Key key);
};

}  // namespace marchland
