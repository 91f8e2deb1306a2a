#pragma once

#include <array>
#include <optional>

#include "platform/ui/widget.h"

namespace marchland::ui {

/// Hears every touch on the stage for as long as it lives.
class Gesture {
public:
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;

protected:
    Gesture();
    ~Gesture() = default;

private:
    virtual void OnTouchBegan(const TouchEvent& touch) = 0;
    virtual void OnTouchMoved(const TouchEvent& touch) = 0;
    virtual void OnTouchEnded(const TouchEvent& touch) = 0;

    std::array<Subscription, 3> _listening;
};

/// One finger dragged anywhere on the stage. A second finger ends the swipe.
class SwipeGesture final : public Gesture {
public:
    /// When the finger has gone a few pixels. The first `moved` follows at once and covers that way too.
    Event<> began;
    /// With the way since the last, in UI pixels.
    Event<Vector2> moved;
    /// With the velocity, in UI pixels a second; zero when the finger had come to rest.
    Event<Vector2> ended;

private:
    /// A way that the finger went between two moments.
    struct Step {
        double from = 0;
        double to = 0;
        Vector2 way;
    };

    void OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;
    void Record(Vector2 way);
    Vector2 Velocity() const;
    void End(Vector2 velocity);

    std::optional<int> _finger;
    bool _swiping = false;
    Vector2 _position;
    Vector2 _reported;
    std::vector<Step> _recentSteps;
};

/// Two fingers moving apart or together anywhere on the stage.
class PinchGesture final : public Gesture {
public:
    Event<> began;
    /// With the fingers' distance divided by what it was before they moved.
    Event<float> changed;
    Event<> ended;

private:
    struct Finger {
        int number = 0;
        Vector2 position;
    };

    void OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnTouchEnded(const TouchEvent& touch) override;
    float Distance() const;

    /// The first two make the pinch.
    std::vector<Finger> _fingers;
    float _startDistance = 0;
    bool _pinching = false;
};

}  // namespace marchland::ui
