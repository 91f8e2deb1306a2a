/*
 * Keeps a tree of widgets in which a parent's `_children` and a child's `_parent` must change
 * together. Removing children, a new size and a new flow all end in Arrange(), which lines the
 * children up and, if the flow fits, resizes the container to the line. Painting runs from the
 * first child to the last and hit testing from the last to the first, so the widget on top gets
 * the touch. Controllers and transitions are kept apart in `_parts` and found by name.
 */
#include "platform/ui/container.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/stage.h"

namespace marchland::ui {
namespace {

/// Trees are walked by recursion, which must not exhaust the stack.
constexpr int MAX_DEPTH = 100;

// Counts levels, the widget's own included: a leaf has 1, and a container whose children are all
// leaves has 2.
int HeightOf(const Widget& widget) {
    int below = 0;
    if (const auto* container = dynamic_cast<const Container*>(&widget)) {
        for (const Handle<Widget>& child : container->Children()) below = std::max(below, HeightOf(*child));
    }
    return below + 1;
}

// Parts of another type are passed over, so a controller and a transition may share a name. Among
// equals the first added is found.
template <class T>
T* FindPart(const std::vector<Handle<Object>>& parts, std::string_view name) {
    for (const Handle<Object>& part : parts) {
        T* found = part.As<T>();
        if (found && found->name == name) return found;
    }
    return nullptr;
}

}  // namespace

void Container::AddChild(Widget& child) {
    // All checks run before anything changes, so a refused child stays where it was.
    RequireRoomFor(child);
    // Taken before the child leaves its old parent, whose handle is dropped then, so that the
    // child is held throughout.
    Handle<Widget> held = &child;
    child.RemoveFromParent();
    child._parent = this;
    _children.push_back(std::move(held));
    child.FollowParent();
    child.FootprintChanged();
    if (Panel()) PlaceDisplayObjects(child);
}

void Container::RequireRoomFor(const Widget& child) const {
    if (IsDestroyed() || child.IsDestroyed()) Fail("a destroyed widget can neither have nor be a child");
    if (IsWithin(child)) Fail("the widget \"{}\" cannot be put inside itself", child.name);
    const Stage* stage = ExistingService<Stage>();
    if (child._panel || (stage && stage->IsRoot(child))) {
        Fail("the widget \"{}\" is the top of the stage or of a panel and cannot be a child", child.name);
    }
    // Adds the levels of the child's subtree to this container and all above it: a subtree of 3
    // put into a container with two ancestors gives 6.
    int depth = HeightOf(child);
    for (const Widget* above = this; above; above = above->_parent) ++depth;
    if (depth > MAX_DEPTH) Fail("widgets cannot be nested more than {} deep", MAX_DEPTH);
}

void Container::RemoveChild(Widget& child) {
    const bool wasInWorld = Panel() != nullptr;
    child._parent = nullptr;
    // Runs once `_parent` is cleared, so that the subtree is placed as one without this parent,
    // and before the erase below drops the container's handle. The child is not used after that.
    if (wasInWorld) PlaceDisplayObjects(child);
    std::erase(_children, &child);
    Invalidate();
    Arrange();
}

void Container::PlaceDisplayObjects(Widget& widget) {
    widget.PlaceDisplayObject();
    if (const auto* container = dynamic_cast<const Container*>(&widget)) {
        for (const Handle<Widget>& child : container->_children) PlaceDisplayObjects(*child);
    }
}

void Container::DestroyChildren() {
    // Empties the list and cuts the links to the parent first, so that destroying a child cannot
    // alter the list being walked. The container is then arranged once, not once per child.
    const std::vector<Handle<Widget>> children = std::exchange(_children, {});
    for (const Handle<Widget>& child : children) child->_parent = nullptr;
    for (const Handle<Widget>& child : children) {
        // Destroying one child may have destroyed a later one as well.
        if (child) child->DestroyNow();
    }
    Invalidate();
    Arrange();
}

Widget* Container::FindChild(std::string_view name) const {
    for (const Handle<Widget>& child : _children) {
        if (child->name == name) return child.Get();
    }
    for (const Handle<Widget>& child : _children) {
        const auto* container = child.As<Container>();
        if (Widget* found = container ? container->FindChild(name) : nullptr) return found;
    }
    return nullptr;
}

void Container::FailWithoutChild(std::string_view childName, const Widget* found, const std::type_info& wanted) const {
    if (!found) Fail("the widget \"{}\" has no child \"{}\"", name, childName);
    Fail("the child \"{}\" of \"{}\" is a {}, not a {}", childName, name, ClassName(typeid(*found)), ClassName(wanted));
}

Controller& Container::GetController(std::string_view controllerName) const {
    auto* found = FindPart<Controller>(_parts, controllerName);
    if (!found) Fail("the widget \"{}\" has no controller \"{}\"", name, controllerName);
    return *found;
}

Transition& Container::GetTransition(std::string_view transitionName) const {
    auto* found = FindPart<Transition>(_parts, transitionName);
    if (!found) Fail("the widget \"{}\" has no transition \"{}\"", name, transitionName);
    return *found;
}

Controller& Container::AddController(std::string controllerName, int pageCount) {
    const auto controller = Make<Controller>(std::move(controllerName), pageCount);
    _parts.emplace_back(controller);
    return *controller;
}

Transition& Container::AddTransition(std::string transitionName, std::vector<Transition::Track> tracks) {
    const auto transition = Make<Transition>(std::move(transitionName), *this, std::move(tracks));
    _parts.emplace_back(transition);
    return *transition;
}

void Container::SetFlow(const Flow& flow) {
    _flow = flow;
    Arrange();
}

void Container::SetClips(bool clips) {
    _clips = clips;
    Invalidate();
}

Vector2 Container::Reach() const {
    Vector2 inner;
    for (const Handle<Widget>& child : _children) inner = glm::max(inner, child->Reach());
    // A child's reach counts from this container's top-left corner, so the distance of that corner
    // from the parent's origin is added. With the corner at (-30, 20) and an inner reach of (50,
    // 10) the sum is (80, 30).
    return glm::max(Widget::Reach(), glm::abs(_position - _pivot * _size) + inner);
}

void Container::OnResized() {
    // Children take their new sizes first, because lining them up depends on those.
    for (const Handle<Widget>& child : _children) child->FollowParent();
    Arrange();
}

Vector2 Container::SizeToTake(Vector2 offered) const {
    // A fitting container gets its length from its children, so an offer counts only across the
    // line: a row 120 long that is offered (200, 50) takes (120, 50).
    if (!_flow.fits || _flow.direction == Flow::Direction::None) return offered;
    return _flow.direction == Flow::Direction::Row ? Vector2(_size.x, offered.y) : Vector2(offered.x, _size.y);
}

void Container::Arrange() {
    if (_flow.direction == Flow::Direction::None) return;
    const float length = LineUp(0);
    // A child whose size is a share of the container's would otherwise make the two grow for ever.
    if (!_flow.fits || _fitting) return;
    // Resizing can come back here through OnResized(). The flag lets that inner call line the
    // children up again but not resize once more.
    _fitting = true;
    Resize(_flow.direction == Flow::Direction::Row ? Vector2(length, _size.y) : Vector2(_size.x, length));
    _fitting = false;
}

float Container::LineUp(float shift) {
    const int axis = _flow.direction == Flow::Direction::Row ? 0 : 1;
    float end = _flow.padding;
    float gap = 0;
    // With a padding of 5, a gap of 10 and children 20 and 30 long, they start at 5 and 35 and the
    // result is 70. Hidden children take neither room nor a gap.
    for (const Handle<Widget>& held : _children) {
        Widget& child = *held;
        if (!child.IsShown()) continue;
        Vector2 position = child._position;
        // A position is that of the pivot, so the pivot's share of the size is added to bring the
        // child's edge to the line. The shift moves the child but stays out of `end`, so the
        // length returned does not depend on it.
        position[axis] = end + gap + child._pivot[axis] * child._size[axis] - shift;
        child.Move(position);
        end += gap + child._size[axis];
        gap = _flow.gap;
    }
    return end + _flow.padding;
}

void Container::PaintContent(Canvas& canvas, const Brush& brush) const {
    if (!_clips) {
        for (const Handle<Widget>& child : _children) child->Paint(canvas, brush);
        return;
    }
    // Clips a copy, so that siblings painted later with the caller's brush are not cut. Children
    // wholly outside are skipped along with all that they hold, so a descendant that sticks out
    // into view is not painted either.
    Brush clipped = brush;
    clipped.ClipTo({0, 0, _size.x, _size.y});
    for (const Handle<Widget>& child : _children) {
        if (clipped.Reaches(child->Area())) child->Paint(canvas, clipped);
    }
}

Widget* Container::HitLocal(Vector2 point) {
    // What is cut off from view cannot be touched either.
    if (_clips && !Covers(point)) return nullptr;
    for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
        if (Widget* hit = (*child)->HitTest(point)) return hit;
    }
    return _box && Covers(point) ? this : nullptr;
}

void Container::Teardown() {
    Widget::Teardown();
    // The parts are destroyed while the children that they act on are still there.
    for (const Handle<Object>& part : std::exchange(_parts, {})) {
        if (part) part->DestroyNow();
    }
    DestroyChildren();
}

}  // namespace marchland::ui
