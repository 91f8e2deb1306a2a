#pragma once

#include "platform/ui/container.h"

namespace marchland {
class Camera;
}

namespace marchland::ui {

/// What the stage tells the floors above. A service of its own, so that listening does not bring the stage to life.
struct StageHooks {
    /// With the new UI camera, and the name of the scene whose load caused it; else an empty name.
    Event<Camera&, const std::string&> cameraCreated;
};

/// The UI on the screen and the touches on it. A service.
///
/// It draws through the object "Stage Camera", which sees only the layer "UI". The stage makes that object whenever
/// there is none: when it is made itself, after a scene load, and before it paints off screen.
class Stage final : public Object {
public:
    Stage();

    /// As large as the screen. A touch passes through it, and through any container's empty places.
    Container& Root();
    Camera& UiCamera();

    /// The widget under the current touch, or under the pointer while no finger is down; none on the empty stage.
    /// During `touchEnded` it is still that of the finger that left.
    Widget* TouchTarget() const;
    /// Also true when that widget has been destroyed since.
    bool IsTouchOnUi() const;
    /// The fingers that are down. During `touchEnded` the one that left is no longer counted.
    int TouchCount() const;
    Vector2 TouchPosition() const;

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
};

/// Registers the toolkit's components.
void RegisterUiTypes();

}  // namespace marchland::ui
