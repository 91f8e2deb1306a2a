#pragma once

#include "platform/ui/container.h"

namespace marchland {
class Camera;
struct Touch;
}  // namespace marchland

namespace marchland::ui {

/// What the stage tells the floors above. A service of its own, so that listening does not bring the stage to life.
struct StageHooks {
    /// With the new UI camera, and the name of the scene whose load caused it; else an empty name. The first comes
    /// while the stage is still being made, so a listener must not ask for the stage.
    Event<Camera&, const std::string&> cameraCreated;
};

/// In pixels.
Vector2 ScreenSize();
/// Turns screen pixels, which count from the bottom, into UI pixels, and back.
Vector2 FlipY(Vector2 point);

/// The UI on the screen and the touches on it. A service.
///
/// It draws through the object "Stage Camera", which sees only the layer "UI". The stage makes that object whenever
/// there is none: when it is made itself, after a scene load, and before it paints off screen. Until somebody stacks
/// it, that is a base camera which draws after the others and clears only the depth.
class Stage final : public Object {
public:
    Stage();

    /// As large as the screen. A touch passes through it, and through any container's empty places.
    Container& Root();
    bool IsRoot(const Widget& widget) const { return _root.Get() == &widget; }
    Camera& UiCamera() { return RequireCamera({}); }

    /// The widget under the current touch, or under the pointer while no finger is down; none on the empty stage.
    /// During `touchEnded` it is still that of the finger that left.
    Widget* TouchTarget() const { return _target.Get(); }
    /// Also true when that widget has been destroyed since.
    bool IsTouchOnUi() const { return _target.Identity() != nullptr; }
    /// The fingers that are down. During `touchBegan` all that land in this frame are counted, so that the first of two
    /// does not pass for a single touch. During `touchEnded` the one that left is no longer counted.
    int TouchCount() const { return static_cast<int>(_fingers.size()) + _stillLanding; }
    Vector2 TouchPosition() const { return _position; }
    /// The seconds that the stage has lived, without the time scale.
    double TouchTime() const { return _time; }
    /// What a touch at the global point would land on, on the screen or else in the world; or none.
    Widget* WidgetAt(Vector2 point);
    /// The hit-test camera, else the main camera, else none.
    Camera* WorldCamera() const;
    /// The finger's touch will not end in a click.
    void CancelClick(int finger);

    /// The widget that hears the keyboard, or none. It loses that when something else is touched, and when it is
    /// hidden or leaves the stage.
    Widget* Focus() const { return _focus.Get(); }
    void SetFocus(Widget* widget);

    /// Shows the widget over everything, below `owner` or where there is room, until something else is touched.
    void ShowPopup(Widget& popup, Widget& owner);
    void HidePopup();

    /// Casts touches into the scene to find the panels placed there. With none, the main camera does.
    Handle<Camera> hitTestCamera;
    /// Written by the host and by scripts. Nothing resets it.
    float wheelScrollVal = 0;
    /// The audio clip that is the click sound of buttons without their own.
    Handle<Object> defaultClickSound;

    /// For every finger, on the UI or not, after the widgets have heard of it.
    Event<const TouchEvent&> touchBegan;
    Event<const TouchEvent&> touchMoved;
    Event<const TouchEvent&> touchEnded;

private:
    struct Finger {
        int number = 0;
        Handle<Widget> target;
        Vector2 start;
        Vector2 position;
        bool mayClick = true;
    };

    using Hook = void (Widget::*)(const TouchEvent&);
    using WidgetEvent = Event<const TouchEvent&> Widget::*;

    Camera& RequireCamera(const std::string& sceneName);

    void ReadInput();
    void BeginTouch(int number, Vector2 position);
    void MoveTouch(int number, Vector2 position);
    void EndTouch(int number, Vector2 position);
    Finger* FindFinger(int number);
    /// Makes the finger the current touch.
    TouchEvent TurnTo(const Finger& finger);
    static void Bubble(const TouchEvent& touch, Hook hook, WidgetEvent event);
    void FollowPointer();
    void TurnWheel(float amount) const;
    void FeedFocus();
    bool IsOnDisplay(const Widget& widget) const;

    Handle<Container> _root;
    Handle<Camera> _camera;
    std::vector<Finger> _fingers;
    /// While a touch begins: those that begin after it in this frame.
    int _stillLanding = 0;
    Handle<Widget> _target;
    Vector2 _position;
    double _time = 0;
    Handle<Widget> _hovered;
    Handle<Widget> _focus;
    Handle<Widget> _popup;
    Handle<Widget> _popupOwner;
    Subscription _frame;
    Subscription _sceneLoads;
};

/// Registers the toolkit's components.
void RegisterUiTypes();

}  // namespace marchland::ui
