/*
 * Keeps a widget's place and size in its parent and turns them into painting, hit testing and
 * coordinates. The setters go through Move() and Resize(), which report a change to the top of the
 * tree. Where a share of the parent's size is involved, an Anchoring remembers it and
 * FollowParent() works the pixels out again. Painting hands down a brush that gathers origin,
 * alpha and control states. A display object is made when first asked for, and a shared map leads
 * from it back to the widget until Teardown().
 */
#include "platform/ui/widget.h"

#include <algorithm>
#include <unordered_map>

#include <glm/common.hpp>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/offscreen_painter.h"
#include "platform/ui/stage.h"
#include "platform/ui/world_panel.h"

namespace marchland::ui {
namespace {

/// Which widget each display object stands for, by the object's identity, which no other object ever has. A service.
struct DisplayObjectOwners : std::unordered_map<const void*, Widget*> {};

void RequireFinite(const Widget& widget, std::string_view what, Vector2 value) {
    if (IsFinite(Vector3(value, 0))) return;
    Fail("the {} of the widget \"{}\" cannot be ({}, {})", what, widget.name, value.x, value.y);
}

/// A relative value that may also be given in plain pixels, even before there is a parent to measure it against.
class AnchoredValue {
public:
    void Set(Relative relative) { *this = {relative, std::nullopt}; }
    void Pin(Vector2 value, const Container* parent) {
        pinned = value;
        if (parent) In(parent->Size());
    }
    // Turns a pinned value into the pixels that go with the share, once a parent's size is known:
    // 120 pinned at a share of 0.5 in a parent 200 wide leaves 20 pixels, so a parent width of 300
    // later gives 170.
    Vector2 In(Vector2 parentSize) {
        if (pinned) relative.pixels = *std::exchange(pinned, std::nullopt) - relative.share * parentSize;
        return relative.In(parentSize);
    }

    Relative relative;
    std::optional<Vector2> pinned;
};

Vector2 SizeOf(const Container* parent) { return parent ? parent->Size() : Vector2(); }

}  // namespace

struct Widget::Anchoring {
    // Pins the current place and size with no share, so beginning to anchor moves nothing by
    // itself.
    explicit Anchoring(const Widget& widget) : position{{{}, widget._position}}, size{{{}, widget._size}} {}

    AnchoredValue position;
    AnchoredValue size;
};

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::SetPosition(Vector2 position) {
    RequireFinite(*this, "position", position);
    if (_anchoring) _anchoring->position.Pin(position, _parent);
    Move(position);
}

void Widget::SetSize(Vector2 size) {
    RequireFinite(*this, "size", size);
    if (_anchoring) _anchoring->size.Pin(size, _parent);
    Resize(size);
}

void Widget::SetPivot(Vector2 pivot) {
    RequireFinite(*this, "pivot", pivot);
    _pivot = pivot;
    FootprintChanged();
}

Rect Widget::Area() const {
    const Vector2 corner = _position - _pivot * _size;
    return {corner.x, corner.y, _size.x, _size.y};
}

void Widget::SetRelativePosition(Relative position) {
    // Anchoring is made only for a share other than 0; without it FollowParent() has nothing to
    // do.
    if (!_anchoring && position.share != Vector2()) _anchoring = std::make_unique<Anchoring>(*this);
    if (_anchoring) _anchoring->position.Set(position);
    Move(position.In(SizeOf(_parent)));
}

void Widget::SetRelativeSize(Relative size) {
    if (!_anchoring && size.share != Vector2()) _anchoring = std::make_unique<Anchoring>(*this);
    if (_anchoring) _anchoring->size.Set(size);
    Resize(size.In(SizeOf(_parent)));
}

void Widget::FillScreen() {
    if (!_anchoring) _anchoring = std::make_unique<Anchoring>(*this);
    // A pivot that moves with its share of the growth keeps the top-left corner where it is.
    _anchoring->position.relative.share = _pivot;
    _anchoring->size.relative.share = {1, 1};
    // The shares are set first so that pinning works out the pixels against them.
    SetPosition(_position);
    SetSize(ScreenSize());
}

void Widget::Move(Vector2 position) {
    if (position == _position) return;
    _position = position;
    Invalidate(Change::Layout);
}

void Widget::Resize(Vector2 size) {
    // Negative sizes become 0. An unchanged size then returns early, and so neither repaints nor
    // has the parent arrange anew.
    size = glm::max(size, Vector2());
    if (size == _size) return;
    _size = size;
    OnResized();
    FootprintChanged();
}

void Widget::FollowParent() {
    if (!_anchoring) return;
    // Reads the parent unchecked, so an anchored widget may be told to follow only while it has
    // one.
    Move(_anchoring->position.In(_parent->Size()));
    Resize(SizeToTake(_anchoring->size.In(_parent->Size())));
}

void Widget::FootprintChanged() {
    Invalidate(Change::Layout);
    if (_parent) _parent->Arrange();
}

void Widget::SetVisible(bool visible) {
    if (std::exchange(_visible, visible) != visible) FootprintChanged();
}

void Widget::SetOnPage(bool onPage) {
    if (std::exchange(_onPage, onPage) != onPage) FootprintChanged();
}

void Widget::ShowOnlyWhen(ControlState state, bool on) {
    // Sets both, so a state is never needed and barred at once; Paint() compares them with the
    // states of the nearest control above.
    _neededStates.Set(state, on);
    _barredStates.Set(state, !on);
    Invalidate();
}

void Widget::SetAlpha(float alpha) {
    _alpha = Clamp01(alpha);
    Invalidate();
}

Box& Widget::EditBox() {
    if (!_box) _box = std::make_unique<Box>();
    Invalidate();
    return *_box;
}

void Widget::SetState(ControlState state, bool on) {
    if (!_isControl || _states.Has(state) == on) return;
    _states.Set(state, on);
    Invalidate();
}

void Widget::Invalidate(Change change) {
    Widget* top = this;
    while (top->_parent) top = top->_parent;
    // The greatest change wins and gathers at the top of the tree, so a later, lesser one cannot
    // hide it.
    top->_change = std::max(top->_change, change);
}

void Widget::RemoveFromParent() {
    if (_parent) _parent->RemoveChild(*this);
}

bool Widget::IsWithin(const Widget& ancestor) const {
    const Widget* widget = this;
    while (widget && widget != &ancestor) widget = widget->_parent;
    return widget != nullptr;
}

const Widget& Widget::Top() const {
    const Widget* top = this;
    while (top->_parent) top = top->_parent;
    return *top;
}

Vector2 Widget::CornerInTree() const {
    Vector2 corner;
    for (const Widget* widget = this; widget; widget = widget->_parent) {
        corner += widget->_position - widget->_pivot * widget->_size;
    }
    return corner;
}

Vector2 Widget::LocalToGlobal(Vector2 point) const {
    const WorldPanel* panel = Panel();
    return panel ? panel->PanelToGlobal(point + CornerInTree()) : point + CornerInTree();
}

Vector2 Widget::GlobalToLocal(Vector2 point) const {
    const WorldPanel* panel = Panel();
    return (panel ? panel->GlobalToPanel(point) : point) - CornerInTree();
}

SceneObject& Widget::DisplayObject() {
    if (!_displayObject) {
        if (IsDestroyed()) Fail("the widget \"{}\" is destroyed and has no display object", name);
        auto& owners = Service<DisplayObjectOwners>();
        // The scripts may have destroyed the last one.
        owners.erase(_displayObject.Identity());
        // Once the handle is overwritten the old identity is gone, so the stale entry had to leave
        // the map before this.
        _displayObject = &SceneObject::New(name);
        _displayObject->KeepAcrossScenes();
        owners[_displayObject.Identity()] = this;
        PlaceDisplayObject();
    }
    return *_displayObject;
}

Widget* Widget::StandingFor(SceneObject& object) {
    if (const auto* owners = ExistingService<DisplayObjectOwners>()) {
        const auto found = owners->find(Handle<SceneObject>(&object).Identity());
        if (found != owners->end()) return found->second;
    }
    const WorldPanel* panel = object.GetComponent<WorldPanel>();
    return panel ? panel->_content.Get() : nullptr;
}

void Widget::PlaceDisplayObject() {
    if (!_displayObject) return;
    const WorldPanel* panel = Panel();
    _displayObject->GetTransform().SetParent(panel ? &panel->GetTransform() : nullptr, false);
    _displayObject->SetLayer(panel ? panel->GetSceneObject().Layer() : Layers::UI);
}

const std::string& Widget::OwnTag() const {
    static const std::string NO_TAG;
    const SceneObject* object = _displayObject.Get();
    if (object && !object->tag.empty()) return object->tag;
    return _panel ? _panel->GetSceneObject().tag : NO_TAG;
}

const std::string& Widget::InheritedTag() const {
    static const std::string NO_TAG;
    // The nearest tagged display object wins, beginning with the widget's own; the panel's tag is
    // the last resort.
    for (const Widget* widget = this; widget; widget = widget->_parent) {
        const SceneObject* object = widget->_displayObject.Get();
        if (object && !object->tag.empty()) return object->tag;
    }
    const WorldPanel* panel = Panel();
    return panel ? panel->GetSceneObject().tag : NO_TAG;
}

void Widget::EnterPainting(int requester) { Service<OffscreenPainter>().Enter(*this, requester); }

void Widget::LeavePainting(int requester) { Service<OffscreenPainter>().Leave(*this, requester); }

RenderTexture* Widget::PaintingTexture() const { return Service<OffscreenPainter>().TextureOf(*this); }

void Widget::Paint(Canvas& canvas, const Brush& parentBrush) const {
    if (!IsShown() || _alpha <= 0) return;
    // Tested before PaintAt() replaces the states, so a control's own showing depends on the
    // control above it.
    if (!parentBrush.states.HasAll(_neededStates) || parentBrush.states.HasAny(_barredStates)) return;
    Brush brush = parentBrush;
    brush.origin += _position - _pivot * _size;
    PaintAt(canvas, brush);
}

// Skips position, visibility and state conditions: the widget's corner lies at the origin of a
// fresh brush, while its alpha still counts.
void Widget::PaintAlone(Canvas& canvas) const { PaintAt(canvas, {}); }

inline void Widget::PaintAt(Canvas& canvas, Brush brush) const {
    brush.alpha *= _alpha;
    // A control hands its own states to what lies below it, down to the next control; other
    // widgets pass on what they got.
    if (_isControl) brush.states = _states;
    if (_box) canvas.DrawBox(brush, {0, 0, _size.x, _size.y}, *_box);
    PaintContent(canvas, brush);
}

Vector2 Widget::Reach() const {
    const Vector2 corner = _position - _pivot * _size;
    // How far the widget extends from its parent's origin to either side: a corner at -30 and a
    // width of 50 give max(30, 20) = 30.
    return glm::max(glm::abs(corner), glm::abs(corner + _size));
}

Widget* Widget::HitTest(Vector2 point) {
    // Moves the point into the widget's own space: at position 100 with pivot 0.5 and width 40, a
    // point at 90 becomes 10.
    return _touchable && IsShown() ? HitLocal(point - _position + _pivot * _size) : nullptr;
}

bool Widget::Covers(Vector2 localPoint) const {
    // The far edges are left out, so of two widgets side by side only one covers the shared edge.
    return localPoint.x >= 0 && localPoint.y >= 0 && localPoint.x < _size.x && localPoint.y < _size.y;
}

void Widget::Teardown() {
    RemoveFromParent();
    if (_panel) std::exchange(_panel, nullptr)->ForgetContent();
    touchBegan.Clear();
    touchEnded.Clear();
    clicked.Clear();
    // The map holds bare widget pointers, so the entry must go or StandingFor() could return a
    // destroyed widget.
    if (auto* owners = ExistingService<DisplayObjectOwners>()) owners->erase(_displayObject.Identity());
    if (_displayObject) _displayObject->Destroy();
}

}  // namespace marchland::ui
