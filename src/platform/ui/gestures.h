#pragma once

#include "platform/base/event.h"
#include "platform/math/vector.h"

namespace marchland::ui {

/// One finger dragged anywhere on the stage. A second finger ends the swipe.
class SwipeGesture {
public:
    SwipeGesture();

    /// When the finger has gone a few pixels. The first `moved` follows at once and covers that way too.
    Event<> began;
    /// With the way since the last, in UI pixels.
    Event<Vector2> moved;
    /// With the velocity, in UI pixels a second; zero when the finger had come to rest.
    Event<Vector2> ended;
};

/// Two fingers moving apart or together anywhere on the stage.
class PinchGesture {
public:
    PinchGesture();

    Event<> began;
    /// With the fingers' distance divided by what it was before they moved.
    Event<float> changed;
    Event<> ended;
};

}  // namespace marchland::ui
