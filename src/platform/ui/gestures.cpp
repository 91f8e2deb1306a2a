/*
 * Turns the stage's raw touches into swipes and pinches. A gesture subscribes when it is built and
 * keeps its own state from touch to touch. It holds back until the fingers have gone THRESHOLD
 * pixels, then emits began, its updates and at last ended. A swipe also logs its latest steps with
 * their frame times, and the velocity at release is worked out from these.
 */
#include "platform/ui/gestures.h"

#include <algorithm>

#include "platform/scene/clock.h"
#include "platform/ui/stage.h"

namespace marchland::ui {
namespace {

/// How far fingers go, in pixels, before it counts as a gesture.
constexpr float THRESHOLD = 5;
/// The velocity is the mean over this many seconds.
constexpr double VELOCITY_WINDOW = 0.09;
/// A finger that stood still for longer has come to rest.
constexpr double REST_TIME = 0.07;

double FrameEnd() { return Service<Stage>().TouchTime(); }
double FrameStart() { return FrameEnd() - Service<Clock>().UnscaledDeltaTime(); }

}  // namespace

Gesture::Gesture() {
    Stage& stage = Service<Stage>();
    _listening = {stage.touchBegan.Subscribe([this](const TouchEvent& touch) { OnTouchBegan(touch); }),
                  stage.touchMoved.Subscribe([this](const TouchEvent& touch) { OnTouchMoved(touch); }),
                  stage.touchEnded.Subscribe([this](const TouchEvent& touch) { OnTouchEnded(touch); })};
}

void SwipeGesture::OnTouchBegan(const TouchEvent& touch) {
    // A further finger ends a running swipe with no velocity. _finger then stays empty, so moves
    // of the fingers still down are ignored until a touch begins alone.
    End({});
    if (Service<Stage>().TouchCount() != 1) return;
    _finger = touch.finger;
    _position = _reported = touch.position;
    _recentSteps.clear();
}

void SwipeGesture::OnTouchMoved(const TouchEvent& touch) {
    if (touch.finger != _finger) return;
    // Recorded before the threshold is passed too, so that a short flick has its full velocity.
    Record(touch.position - std::exchange(_position, touch.position));
    if (!_swiping) {
        if (glm::distance(_position, _reported) < THRESHOLD) return;
        _swiping = true;
        began.Emit();
    }
    moved.Emit(_position - std::exchange(_reported, _position));
}

void SwipeGesture::OnTouchEnded(const TouchEvent& touch) {
    if (touch.finger == _finger) End(Velocity());
}

void SwipeGesture::Record(Vector2 way) {
    _recentSteps.push_back({FrameStart(), FrameEnd(), way});
    // A step that reaches into the window stays whole, and the one just added ends now, so it is
    // kept.
    std::erase_if(_recentSteps, [](const Step& step) { return step.to < FrameEnd() - VELOCITY_WINDOW; });
}

Vector2 SwipeGesture::Velocity() const {
    // Rest is measured up to the start of this frame, so that a long last frame does not count as
    // standing still.
    if (_recentSteps.empty() || FrameStart() - _recentSteps.back().to > REST_TIME) return {};
    // From the start of the oldest step to the end of the newest: 40 pixels over 0.08 seconds give
    // 500 a second.
    const auto seconds = static_cast<float>(_recentSteps.back().to - _recentSteps.front().from);
    Vector2 way;
    for (const Step& step : _recentSteps) way += step.way;
    return seconds > 0 ? way / seconds : Vector2();
}

void SwipeGesture::End(Vector2 velocity) {
    _finger.reset();
    // The state is reset before listeners hear of it. A touch that never passed the threshold ends
    // silently.
    if (std::exchange(_swiping, false)) ended.Emit(velocity);
}

void PinchGesture::OnTouchBegan(const TouchEvent& touch) {
    _fingers.push_back({touch.finger, touch.position});
    if (_fingers.size() == 2) _startDistance = Distance();
}

void PinchGesture::OnTouchMoved(const TouchEvent& touch) {
    const auto finger = std::ranges::find(_fingers, touch.finger, &Finger::number);
    if (finger == _fingers.end()) return;
    finger->position = touch.position;
    // Fingers after the first two are tracked but move nothing; they can take the place of one
    // that lifts.
    if (_fingers.size() < 2 || finger - _fingers.begin() >= 2) return;
    if (!_pinching) {
        // It is the change in distance that counts, so two fingers moving side by side do not
        // pinch.
        if (std::abs(Distance() - _startDistance) < THRESHOLD) return;
        _pinching = true;
        began.Emit();
    }
    // Relative to the start and not to the last event: from 100 pixels to 150 gives 1.5, however
    // many moves it took.
    changed.Emit(Distance() / _startDistance);
}

void PinchGesture::OnTouchEnded(const TouchEvent& touch) {
    const auto finger = std::ranges::find(_fingers, touch.finger, &Finger::number);
    if (finger == _fingers.end()) return;
    const bool wasOfThePair = finger - _fingers.begin() < 2;
    _fingers.erase(finger);
    if (!wasOfThePair) return;
    // The next finger in line joins the pair, and its distance is the new base. A new pinch must
    // pass the threshold again.
    if (_fingers.size() >= 2) _startDistance = Distance();
    if (std::exchange(_pinching, false)) ended.Emit();
}

float PinchGesture::Distance() const {
    // At least 1, because it is used as a divisor.
    return std::max(glm::distance(_fingers[0].position, _fingers[1].position), 1.0f);
}

}  // namespace marchland::ui
