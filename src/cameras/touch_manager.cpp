/*
 * Passes the stage's touches and the two gestures on to the handler lists. Touch begins and ends
 * come from the stage's own events, swipes and pinches from the gesture objects, all wired up in
 * the constructor. The UI filter applies to swipe moves alone: isTouch is set when a swipe begins
 * and cleared when it ends.
 */
#include "cameras/touch_manager.h"

#include "platform/ui/stage.h"

namespace marchland {

bool IsTouchOnUI() {
    // A stage that does not exist yet is not created for the question; the answer is then false.
    const ui::Stage* stage = ExistingService<ui::Stage>();
    return stage && stage->IsTouchOnUi();
}

bool IsTouchOnUIOtherThan(std::string_view tag) {
    if (!IsTouchOnUI()) return false;
    const ui::Widget* target = Service<ui::Stage>().TouchTarget();
    // A touch on the UI without a known target cannot carry the tag, so it counts as on other UI.
    return !target || target->OwnTag() != tag;
}

TouchManager::TouchManager() {
    ui::Stage& stage = Service<ui::Stage>();
    _touchBegan = stage.touchBegan.Subscribe([this](const ui::TouchEvent&) { OnTouchBegin(); });
    _touchEnded = stage.touchEnded.Subscribe([this](const ui::TouchEvent&) { OnTouchEnd(); });
    _swipeGesture.began.Add([this] { OnSwipeBegin(); });
    _swipeGesture.moved.Add([this](Vector2 way) { OnSwipeMove(way); });
    _swipeGesture.ended.Add([this](Vector2 velocity) { OnSwipeEnd(velocity); });
    _pinchGesture.began.Add([this] { OnPinchBegin(); });
    _pinchGesture.changed.Add([this](float scale) { OnPinchAction(scale); });
    _pinchGesture.ended.Add([this] { OnPinchEnd(); });
}

void TouchManager::OnSwipeBegin() {
    _swipeBeginCallback.Invoke();
    // Decided once a swipe, so one that starts off the UI keeps its moves when it slides over UI.
    // The begin handlers have run by now, so a change they make to checkTouchUI already holds for
    // this swipe.
    if (!IsTouchOnUI() || !checkTouchUI) isTouch = true;
}

void TouchManager::OnSwipeMove(Vector2 way) {
    if (isTouch) _swipeMoveCallback.Invoke(way.x, way.y);
}

void TouchManager::OnSwipeEnd(Vector2 velocity) {
    // Cleared first, so that a handler that fails cannot leave the next swipe unfiltered.
    isTouch = false;
    _swipeEndCallback.Invoke(velocity.x, velocity.y);
}

}  // namespace marchland
