#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/object.h"
#include "platform/math/vector.h"

namespace marchland {
class RenderTexture;
class SceneObject;
}  // namespace marchland

// The UI toolkit. Positions are UI pixels: from the top-left, y growing downwards. Global ones are on the screen.
namespace marchland::ui {

class Container;
class Widget;

struct TouchEvent {
    /// What the finger came down on; none on the empty stage.
    Widget* target = nullptr;
    /// Global.
    Vector2 position;
    int finger = 0;
};

/// Anything in the UI. Its parent keeps it alive; destroying it takes it off its parent and drops its listeners.
class Widget : public Object {
public:
    std::string name;

    /// Of its pivot, in the parent's coordinates. The pivot is the top-left corner unless the package says otherwise.
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    Vector2 Size() const;
    void SetSize(Vector2 size);
    /// Takes the size of the screen, and follows it from then on.
    void FillScreen();
    bool IsVisible() const;
    void SetVisible(bool visible);
    /// Whether it and its children can be touched.
    void SetTouchable(bool touchable);

    Container* Parent() const;
    void RemoveFromParent();
    /// Local points count from the widget's top-left corner.
    Vector2 LocalToGlobal(Vector2 point) const;
    Vector2 GlobalToLocal(Vector2 point) const;

    /// The scene object that stands for the widget, by which it is named and tagged. It is made on first use, beneath
    /// the object of the panel that shows the widget in the world, if any.
    SceneObject& DisplayObject();
    /// The tag of its display object; while it has none, that of its nearest ancestor's, or of its panel's object.
    const std::string& Tag() const;

    /// While any requester asks for it, the widget is also drawn into a texture of its size, from the next frame on.
    void EnterPainting(int requester);
    void LeavePainting(int requester);
    RenderTexture* PaintingTexture() const;

    /// These reach the touched widget first and then its ancestors.
    Event<const TouchEvent&> touchBegan;
    Event<const TouchEvent&> touchEnded;
    Event<const TouchEvent&> clicked;

protected:
    /// When a package has built the widget and all its children: the place to look them up and listen to them.
    virtual void OnBuilt() {}
};

}  // namespace marchland::ui
