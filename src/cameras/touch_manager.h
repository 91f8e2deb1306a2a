#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/services/singleton.h"
#include "platform/ui/gestures.h"

namespace marchland {

/// Whether the current touch is on some UI object, be it on the screen or placed in the scene.
bool IsTouchOnUI();
/// The same, but an object that carries the tag itself does not count. A tag that only its ancestors carry does not
/// spare it: a script that wants a whole tree to count tags each of its objects, as CityCamera::getchiild() does.
bool IsTouchOnUIOtherThan(std::string_view tag);

/// A method of one object. Two that were made for the same method and object are equal.
template <class... Arguments>
struct TouchHandler {
    Handle<Object> target;
    void (*call)(Object& target, Arguments... arguments) = nullptr;

    bool operator==(const TouchHandler&) const = default;
};

namespace detail {
template <auto Method, class T, class... Arguments>
TouchHandler<Arguments...> MakeHandler(T* target, void (T::*)(Arguments...)) {
    return {target, [](Object& object, Arguments... arguments) { (static_cast<T&>(object).*Method)(arguments...); }};
}
}  // namespace detail

/// As in `Handler<&CityCamera::SwipeMove>(this)`.
template <auto Method, class T>
auto Handler(T* target) {
    return detail::MakeHandler<Method>(target, Method);
}

/// Handlers in order, each held once. A change made while they are invoked shows from the next time on.
template <class... Arguments>
class HandlerList {
public:
    /// One that is held already moves to the end.
    void Add(const TouchHandler<Arguments...>& handler) {
        Remove(handler);
        _handlers->push_back(handler);
    }
    void Remove(const TouchHandler<Arguments...>& handler) {
        _handlers = std::make_shared<Handlers>(*_handlers);
        std::erase(*_handlers, handler);
    }
    void Invoke(Arguments... arguments) const {
        const auto handlers = _handlers;
        for (const auto& handler : *handlers) {
            if (handler.target) handler.call(*handler.target, arguments...);
        }
    }

private:
    using Handlers = std::vector<TouchHandler<Arguments...>>;
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

/// The one place where touch input enters the cameras: it listens to the stage and fans the events out.
class TouchManager final : public Singleton<TouchManager> {
public:
    TouchManager();

    /// For a touch anywhere, also on the UI.
    void AddTouchBegin(const TouchHandler<>& handler) { _touchBeginCallback.Add(handler); }
    void AddTouchEnd(const TouchHandler<>& handler) { _touchEndCallback.Add(handler); }
    void AddSwipeBegin(const TouchHandler<>& handler) { _swipeBeginCallback.Add(handler); }
    /// With the way since the last move, in UI pixels, y downwards.
    void AddSwipeMove(const TouchHandler<float, float>& handler) { _swipeMoveCallback.Add(handler); }
    /// With the velocity, in UI pixels a second.
    void AddSwipeEnd(const TouchHandler<float, float>& handler) { _swipeEndCallback.Add(handler); }
    void AddPinchBegin(const TouchHandler<>& handler) { _pinchBeginCallback.Add(handler); }
    /// With the scale since the pinch began, above 1 when the fingers spread.
    void AddPinchAction(const TouchHandler<float>& handler) { _pinchActionCallback.Add(handler); }
    void AddPinchEnd(const TouchHandler<>& handler) { _pinchEndCallback.Add(handler); }

    void RemoveTouchBegin(const TouchHandler<>& handler) { _touchBeginCallback.Remove(handler); }
    void RemoveTouchEnd(const TouchHandler<>& handler) { _touchEndCallback.Remove(handler); }
    void RemoveSwipeBegin(const TouchHandler<>& handler) { _swipeBeginCallback.Remove(handler); }
    void RemoveSwipeMove(const TouchHandler<float, float>& handler) { _swipeMoveCallback.Remove(handler); }
    void RemoveSwipeEnd(const TouchHandler<float, float>& handler) { _swipeEndCallback.Remove(handler); }
    void RemovePinchBegin(const TouchHandler<>& handler) { _pinchBeginCallback.Remove(handler); }
    void RemovePinchAction(const TouchHandler<float>& handler) { _pinchActionCallback.Remove(handler); }
    void RemovePinchEnd(const TouchHandler<>& handler) { _pinchEndCallback.Remove(handler); }

    void OnTouchBegin() { _touchBeginCallback.Invoke(); }
    void OnTouchEnd() { _touchEndCallback.Invoke(); }

    /// While set, a swipe that began on the UI passes no moves.
    bool checkTouchUI = true;

private:
    void OnSwipeBegin();
    void OnSwipeMove(Vector2 way);
    void OnSwipeEnd(Vector2 velocity);
    void OnPinchBegin() { _pinchBeginCallback.Invoke(); }
    void OnPinchAction(float scale) { _pinchActionCallback.Invoke(scale); }
    void OnPinchEnd() { _pinchEndCallback.Invoke(); }

    ui::SwipeGesture _swipeGesture;
    ui::PinchGesture _pinchGesture;
    Subscription _touchBegan;
    Subscription _touchEnded;
    HandlerList<> _touchBeginCallback;
    HandlerList<> _touchEndCallback;
    HandlerList<> _pinchBeginCallback;
    HandlerList<float> _pinchActionCallback;
    HandlerList<> _pinchEndCallback;
    HandlerList<> _swipeBeginCallback;
    HandlerList<float, float> _swipeMoveCallback;
    HandlerList<float, float> _swipeEndCallback;
    /// The current swipe passes its moves.
    bool isTouch = false;
};

}  // namespace marchland
