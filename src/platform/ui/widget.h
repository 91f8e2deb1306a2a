#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/base/object.h"
#include "platform/math/geometry.h"
#include "platform/ui/look.h"

namespace marchland {
struct Keystroke;
class RenderTexture;
class SceneObject;
}  // namespace marchland

// The UI toolkit. Positions are UI pixels: from the top-left, y growing downwards. Global ones are on the screen.
namespace marchland::ui {

struct Brush;
class Canvas;
class Container;
class Widget;
class WorldPanel;

struct TouchEvent {
    /// What the finger came down on; none on the empty stage.
    Widget* target = nullptr;
    /// Global.
    Vector2 position;
    int finger = 0;
};

/// A position or size that follows the parent's size: a share of that, plus pixels.
struct Relative {
    Vector2 In(Vector2 parentSize) const { return share * parentSize + pixels; }

    Vector2 share;
    Vector2 pixels;
};

/// Each includes the one before.
enum class Change : std::uint8_t { None, Look, Layout };

/// Anything in the UI. Its parent keeps it alive; destroying it takes it off its parent and drops its listeners.
/// A position or size that is not finite is an Error.
class Widget : public Object {
public:
    Widget();
    ~Widget() override;

    std::string name;

    /// Of its pivot, in the parent's coordinates. The pivot is the top-left corner unless the package says otherwise.
    Vector2 Position() const { return _position; }
    void SetPosition(Vector2 position);
    Vector2 Size() const { return _size; }
    /// A negative side counts as 0.
    void SetSize(Vector2 size);
    /// As shares of its size: (0.5, 0.5) is the centre.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    /// What it covers, in the parent's coordinates.
    Rect Area() const;
    /// A later SetPosition() or SetSize() keeps the shares and replaces the pixels.
    void SetRelativePosition(Relative position);
    void SetRelativeSize(Relative size);
    /// Takes the size of the screen and, as a child of the root, follows it from then on.
    void FillScreen();

    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible);
    /// Visible, and not hidden by a controller's page.
    bool IsShown() const { return _visible && _onPage; }
    /// Shows it only while the control that it is part of is in that state, or for `on` false while it is not.
    void ShowOnlyWhen(ControlState state, bool on);
    /// From 0 to 1. It fades the children too.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    /// Whether it and its children can be touched.
    bool IsTouchable() const { return _touchable; }
    void SetTouchable(bool touchable) { _touchable = touchable; }
    /// The rectangle behind it, or none.
    const Box* GetBox() const { return _box.get(); }
    /// The same, to be changed now. A widget without one gets a transparent one.
    Box& EditBox();

    Container* Parent() const { return _parent; }
    void RemoveFromParent();
    /// Whether it is `ancestor` or lies somewhere inside it.
    bool IsWithin(const Widget& ancestor) const;
    /// The panel that shows it in the world, or none.
    WorldPanel* Panel() const { return Top()._panel; }
    /// Local points count from the widget's top-left corner. In the world they convert through the hit-test camera.
    Vector2 LocalToGlobal(Vector2 point) const;
    Vector2 GlobalToLocal(Vector2 point) const;

    /// The scene object that stands for the widget, by which it is named and tagged. It is made on first use, beneath
    /// the object of the panel that shows the widget in the world, if any.
    SceneObject& DisplayObject();
    /// The widget that a scene object stands for: the one whose display object it is, else the content of the panel
    /// on it, once made; none for any other object. The widget's children are not beneath the object in the scene.
    static Widget* StandingFor(SceneObject& object);
    /// The tag of the scene object that stands for the widget itself: its display object's, or for the content of a
    /// world panel, while that carries none, the panel's object's. Its ancestors' tags do not count.
    const std::string& OwnTag() const;
    /// Its own tag; while it has none, that of its nearest tagged ancestor, or of its panel's object.
    const std::string& InheritedTag() const;

    /// While any requester asks for it, the widget is also drawn into a texture of its size, from the next frame on.
    /// A requester leaves as often as it entered.
    void EnterPainting(int requester);
    void LeavePainting(int requester);
    /// None before it was first drawn. Its colours are multiplied by their alpha.
    RenderTexture* PaintingTexture() const;

    /// Paints it where it lies in the parent whose brush this is.
    void Paint(Canvas& canvas, const Brush& parentBrush) const;
    /// The same with its top-left corner at the canvas's origin, and even while it is hidden.
    void PaintAlone(Canvas& canvas) const;
    /// How far from the origin of the parent's coordinates any corner of it or its descendants may lie, along each
    /// axis.
    virtual Vector2 Reach() const;
    /// The topmost touchable widget of its tree at a point in the parent's coordinates, or none.
    Widget* HitTest(Vector2 point);
    /// For the top of a tree: the most that has changed in it since the last call.
    Change TakeChange() { return std::exchange(_change, Change::None); }

    /// These reach the touched widget first and then its ancestors.
    Event<const TouchEvent&> touchBegan;
    Event<const TouchEvent&> touchEnded;
    Event<const TouchEvent&> clicked;

protected:
    /// When a package has built the widget and all its children: the place to look them up and listen to them.
    virtual void OnBuilt() {}
    virtual void OnResized() {}
    /// The size that it takes when its share of the parent's comes to `offered`.
    virtual Vector2 SizeToTake(Vector2 offered) const { return offered; }
    /// Paints what lies over its box.
    virtual void PaintContent(Canvas&, const Brush&) const {}
    virtual Widget* HitLocal(Vector2 point) { return Covers(point) ? this : nullptr; }

    /// Each comes just before the widget's event, where it has one.
    virtual void OnTouchBegan(const TouchEvent&) {}
    virtual void OnTouchMoved(const TouchEvent&) {}
    virtual void OnClicked(const TouchEvent&) {}
    /// True when it made use of the turn; else the parent is asked.
    virtual bool OnWheel(float) { return false; }
    /// These three are for the widget that has the stage's focus.
    virtual void OnFocusChanged(bool) {}
    virtual void OnFocusedFrame(float) {}
    virtual void OnKeystroke(const Keystroke&) {}

    void Teardown() override;

    /// Has its tree painted again.
    void Invalidate(Change change = Change::Look);
    bool Covers(Vector2 localPoint) const;
    bool IsAnchored() const { return _anchoring != nullptr; }
    /// A control has states of its own; any other widget takes those of the control around it.
    void BecomeControl() { _isControl = true; }
    bool IsIn(ControlState state) const { return _states.Has(state); }
    void SetState(ControlState state, bool on);

private:
    friend class Container;
    friend class Controller;
    friend class Package;
    friend class Stage;
    friend class WorldPanel;

    struct Anchoring;

    const Widget& Top() const;
    /// Its top-left corner in the coordinates around the top of its tree.
    Vector2 CornerInTree() const;
    void PaintAt(Canvas& canvas, Brush brush) const;
    void Move(Vector2 position);
    void Resize(Vector2 size);
    void FollowParent();
    void SetOnPage(bool onPage);
    /// Tells a parent that lines its children up.
    void FootprintChanged();
    void PlaceDisplayObject();

    Container* _parent = nullptr;
    /// Only the top of a tree has one.
    WorldPanel* _panel = nullptr;
    std::unique_ptr<Box> _box;
    Vector2 _position;
    Vector2 _size;
    Vector2 _pivot;
    float _alpha = 1;
    StateSet _states;
    StateSet _neededStates;
    StateSet _barredStates;
    bool _visible = true;
    bool _onPage = true;
    bool _touchable = true;
    bool _isControl = false;
    Change _change = Change::Layout;
    std::unique_ptr<Anchoring> _anchoring;
    Handle<SceneObject> _displayObject;
};

}  // namespace marchland::ui
