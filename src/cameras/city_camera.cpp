/*
 * Moves a camera over the city map in answer to touches, the mouse wheel and a pointer near the
 * screen's edge. While the component is enabled, the shared TouchManager calls its handlers; these
 * check the locks, turn pixels into a way on the map by way of the current zoom, place the camera
 * and then raise the callbacks. Zoom means size for an orthographic camera and distance to the
 * ground for a perspective one, and `_zoomPos` carries it between pinch and wheel steps. A glide
 * is a tween on the camera's own transform, so a new drag, pinch or glide first stops the old one.
 */
#include "cameras/city_camera.h"

#include <unordered_set>

#include "cameras/camera_manager.h"
#include "cameras/touch_manager.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/base/text.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tweens.h"
#include "platform/scene/type_table.h"
#include "platform/ui/container.h"
#include "platform/ui/timers.h"

namespace marchland {
namespace {

// Change of the normalized zoom for each unit of wheel movement and second.
constexpr float WHEEL_SPEED = 50;
/// How far an orthographic camera stands off the map's plane.
constexpr float ORTHOGRAPHIC_DEPTH = -200;

/// Keeps a view that reaches `half` to each side between two edges. Where it cannot fit, the upper edge is tried first.
float ClampView(float center, float half, float low, float high) {
    // With edges 0 and 500 and a half of 300 the view cannot fit: a center of 250 is above 200 and
    // becomes 200, while a center of 100 passes that test, is below 300 and becomes 300.
    return center > high - half ? high - half : center < low + half ? low + half : center;
}

}  // namespace

void CityCamera::Describe(TypeTable<CityCamera>& type) {
    type.Name("CityCamera")
        .Field<&CityCamera::minCameraLen>("minCameraLen")
        .Field<&CityCamera::maxCameraLen>("maxCameraLen")
        .Field<&CityCamera::nCameraLen>("nCameraLen")
        .Field<&CityCamera::minMaxBoundScale>("minMaxBoundScale")
        .Field<&CityCamera::_maxW>("_maxW")
        .Field<&CityCamera::_maxH>("_maxH")
        .Field<&CityCamera::zeroX>("zeroX")
        .Field<&CityCamera::zeroY>("zeroY")
        .Field<&CityCamera::_maxSize>("_maxSize")
        .Field<&CityCamera::_minSize>("_minSize")
        .Field<&CityCamera::_initSize>("_initSize")
        .Field<&CityCamera::moveRect>("moveRect");
}

void CityCamera::OnCreate() {
    if (!_camera || !_camera->orthographic) return;
    // A perspective camera has left by now, so its position and zoom stay as the scene set them.
    // With the default sizes, 900 in 400..1000 gives a zoom position of about 0.83.
    SetCameraCenter();
    _camera->orthographicSize = _initSize;
    _zoomPos = NormalizedZoom(_initSize);
    UpdateBound(_zoomPos);
}

void CityCamera::OnEnable() {
    TouchManager& touches = TouchManager::Instance();
    // The flag belongs to the shared TouchManager, not to this camera, so OnDisable() has to set
    // it back to true.
    touches.checkTouchUI = false;
    touches.AddTouchBegin(Handler<&CityCamera::TouchBegin>(this));
    touches.AddSwipeBegin(Handler<&CityCamera::SwipeBegin>(this));
    touches.AddSwipeMove(Handler<&CityCamera::SwipeMove>(this));
    touches.AddTouchBegin(Handler<&CityCamera::ClickCityObj>(this));
    touches.AddPinchBegin(Handler<&CityCamera::PinchBegin>(this));
    touches.AddPinchAction(Handler<&CityCamera::PinchAction>(this));
    touches.AddSwipeEnd(Handler<&CityCamera::SwipEnd>(this));
}

void CityCamera::OnDisable() {
    TouchManager& touches = TouchManager::Instance();
    touches.checkTouchUI = true;
    // Each removal names the same method and object as its registration in OnEnable(). A handler
    // added there needs its counterpart here, or it stays registered for a disabled camera.
    touches.RemoveTouchBegin(Handler<&CityCamera::TouchBegin>(this));
    touches.RemoveSwipeBegin(Handler<&CityCamera::SwipeBegin>(this));
    touches.RemoveSwipeMove(Handler<&CityCamera::SwipeMove>(this));
    touches.RemoveTouchBegin(Handler<&CityCamera::ClickCityObj>(this));
    touches.RemovePinchBegin(Handler<&CityCamera::PinchBegin>(this));
    touches.RemovePinchAction(Handler<&CityCamera::PinchAction>(this));
    touches.RemoveSwipeEnd(Handler<&CityCamera::SwipEnd>(this));
}

void CityCamera::OnDestroy() {
    // The glide's callbacks hold a plain `this`, so the tween must not outlive the component.
    CameraStop();
    StopFollow();
}

// Bounds and placement.

void CityCamera::SetMapSize(float x, float y, float width, float hight) {
    zeroX = x;
    zeroY = y;
    _maxW = width;
    _maxH = hight;
    bounds = Rect{x, y, width, hight};
    SetPolygon(0);
}

// The inset falls as the zoom moves out: with minMaxBoundScale 20, a scale of 0.25 gives 15 and a
// scale of 1 gives 0. The clamp is needed because a zoom outside its range normalizes to a value
// outside 0..1.
void CityCamera::UpdateBound(float scale) { SetPolygon(minMaxBoundScale * (1 - Clamp01(scale))); }

void CityCamera::SetPolygon(float inset) {
    // With an inset of 15 and the default map, x runs from 15 to 5261. The corners go round the
    // rectangle in order, at height 0.
    const float left = zeroX + inset, right = zeroX + _maxW - inset;
    const float near = zeroY + inset, far = zeroY + _maxH - inset;
    pointCfg = {{{left, 0, near}, {right, 0, near}, {right, 0, far}, {left, 0, far}}};
}

void CityCamera::Place(Vector3 localPosition) {
    // A camera that looks along the ground has no view distance, and nothing that follows from one is a number.
    if (IsFinite(localPosition)) GetTransform().SetLocalPosition(localPosition);
}

void CityCamera::SetInBounds() { SetInBounds(GetTransform().Position()); }

void CityCamera::SetInBounds(Vector3 position) {
    if (_camera->orthographic) {
        // Until SetMapSize() has set `bounds`, an orthographic camera ignores the requested
        // position and stays where it is.
        if (bounds) Place(ClampedToMap(position));
        return;
    }
    // BreaksLimit() is given only the polygon, not a position, so the camera has to be moved
    // before the test. A move that fails is taken back whole rather than shortened to the edge.
    const Vector3 before = GetTransform().LocalPosition();
    Place(position);
    if (checkLimit && BreaksLimit(pointCfg)) Place(before);
}

Vector3 CityCamera::ClampedToMap(Vector3 position) const {
    // The orthographic size is half the view's height, and the aspect times it half the width. On
    // the default map at 0, 0, a size of 900 and an aspect of 1.5 keep x in 1350..3926 and the
    // second coordinate in 900..3013.
    const float size = _camera->orthographicSize;
    position.x = ClampView(position.x, _camera->Aspect() * size, bounds->x, bounds->x + bounds->width);
    position[SecondAxis()] = ClampView(position[SecondAxis()], size, bounds->y, bounds->y + bounds->height);
    return position;
}

void CityCamera::SetCameraCenter() {
    Transform& transform = GetTransform();
    if (_camera->orthographic) {
        // Both y and z start as the depth, and the map's second axis is then overwritten, so the
        // depth remains on the axis across the map: (2638, 1956.5, -200) for layout 0, (2638,
        // -200, 1956.5) otherwise.
        Vector3 center(_maxW / 2, ORTHOGRAPHIC_DEPTH, ORTHOGRAPHIC_DEPTH);
        center[SecondAxis()] = _maxH / 2;
        return Place(center);
    }
    // Steps back from the map's middle by the line of sight, keeping the height. At height 100
    // with a forward of (0, -0.8, 0.6) the sight is (0, -100, 75), so z becomes 1956.5 - 75 =
    // 1881.5.
    const Vector3 sight = transform.Forward() * ViewDistance();
    if (IsFinite(sight)) transform.SetPosition({_maxW / 2 - sight.x, transform.Position().y, _maxH / 2 - sight.z});
}

void CityCamera::SetCameraPos(float x, float y, float z, float size) {
    if (_camera->orthographic) _camera->orthographicSize = size;
    GetTransform().SetPosition({x, y, z});
    // Has to come after the size and the position, since Zoom() reads one or the other. The result
    // may lie outside 0..1, as nothing here clamps the zoom.
    _zoomPos = NormalizedZoom(Zoom());
}

// Touches, drags and glides.

bool CityCamera::isTouchUINotBuilding() const { return IsTouchOnUIOtherThan(buildingTag); }

void CityCamera::TouchBegin() {
    if (!IsLocked() && IsSingleSceneTouch()) _touchCallback();
}

void CityCamera::ClickCityObj() {
    using enum CitySceneClickType;
    // The order of the tests matters: once UI other than a building is ruled out, a touch that is
    // still on UI can only be on a building. No lock is checked, so clicks are reported from a
    // locked camera too.
    clickEvent(static_cast<int>(isTouchUINotBuilding() ? ui : IsTouchOnUI() ? building : other));
}

void CityCamera::getchiild(Transform& obj, const std::string& name) {
    // A widget's children are not beneath its object in the scene, so each widget that an object stands for leads on
    // to the objects of its children, and theirs to their children's. A script may have put one of them beneath
    // another, hence the record of what has been walked.
    std::vector<const Transform*> roots{&obj};
    // Holds the roots only. An object reached from two roots is tagged twice, with the same name.
    std::unordered_set<const Transform*> walked;
    std::vector<ui::Widget*> children;
    while (!roots.empty()) {
        const Transform& root = *roots.back();
        roots.pop_back();
        if (!walked.insert(&root).second) continue;
        children.clear();
        for (const Transform* next = &root; next; next = next->NextWithin(root)) {
            SceneObject& object = next->GetSceneObject();
            object.tag = name;
            if (const auto* container = dynamic_cast<const ui::Container*>(ui::Widget::StandingFor(object))) {
                for (const Handle<ui::Widget>& child : container->Children()) children.push_back(child.Get());
            }
        }
        // Made after the walk, as a child's new object may join the tree being walked.
        for (ui::Widget* child : children) roots.push_back(&child->DisplayObject().GetTransform());
    }
}

bool CityCamera::MayDrag() const {
    // `_isTouchOnUI` is decided when the swipe begins and holds for the whole drag, so a drag that
    // starts on UI does not move the map after the finger has left it.
    return GetSceneObject().IsActiveInScene() && !IsLocked() && !_isTouchOnUI && !_lockMove;
}

Vector3 CityCamera::Pan(float dx, float dy, float speed) const {
    // The way grows with the zoom, so a finger covers more of the map when the view is wide. At
    // zoom 1000 and speed 0.003 the scale is 3: a dx of 10 and a dy of 4 give -30 along x and 12
    // along the second axis.
    const float scale = speed * Zoom();
    Vector3 way(-scale * dx, 0, 0);
    way[SecondAxis()] = scale * dy;
    return IsFinite(way) ? way : Vector3();
}

void CityCamera::SwipeBegin() {
    if (IsLocked() || _lockMove) return;
    _isTouchOnUI = isTouchUINotBuilding();
    if (!_isTouchOnUI) CameraStop();
}

void CityCamera::SwipeMove(float dx, float dy) {
    if (!MayDrag()) return;
    const Vector3 target = GetTransform().LocalPosition() + Pan(dx, dy, touchMoveSpeed);
    SetInBounds(target);
    cameraMoveEvent();
    DragEvent(target.x, target[SecondAxis()]);
}

void CityCamera::SwipEnd(float x, float y) {
    if (!MayDrag()) return;
    const Vector3 velocity = Pan(x, y, moveSpeed);
    // A speed of 2500 with a moveSlow of 5000 lasts 0.5 seconds and covers 2500 * 0.25 = 625
    // units. The OutQuad ease starts at twice its average speed, which is just the release speed,
    // so there is no jolt.
    float duration = moveSlow > 0 ? glm::length(velocity) / moveSlow : 0;
    // Slowing down evenly, it covers half the way that its first speed would.
    if (!IsFinite(velocity * duration)) duration = 0;
    const Vector3 target = GetTransform().LocalPosition() + velocity * (duration / 2);

    const auto step = [this, target] {
        // Runs on each update of the tween, which knows nothing of the map. An orthographic camera
        // whose glide leads over the edge is put back each time and waits there until the duration
        // is over.
        SetInBounds(GetTransform().LocalPosition());
        cameraMoveEvent();
        DragEvent(target.x, target[SecondAxis()]);
    };
    const Transform* parent = GetTransform().Parent();
    CameraStop();
    // The target was worked out from the local position, but the tween takes a world position, so
    // it goes through the parent's matrix. Without a parent the two are the same.
    Service<Tweens>().Move(GetTransform(), {.target = parent ? TransformPoint(parent->LocalToWorld(), target) : target,
                                            .duration = duration,
                                            .ease = Ease::OutQuad,
                                            .onUpdate = step,
                                            .onComplete = [this] { cameraSlowMoveEndEvent(); }});
}

void CityCamera::CameraStop() { Service<Tweens>().Kill(GetTransform()); }

// Zoom.

void CityCamera::SetCameraLen(float min, float max, float normal) {
    minCameraLen = min;
    maxCameraLen = max;
    nCameraLen = normal;
}

// At height 100 with a forward y of -0.8 this is 125. A level view divides by zero, which is why
// Pan(), SetZoom() and SetCameraCenter() test their results with IsFinite().
float CityCamera::ViewDistance() const { return -GetTransform().Position().y / GetTransform().Forward().y; }

float CityCamera::Zoom() const { return _camera->orthographic ? _camera->orthographicSize : ViewDistance(); }

float CityCamera::SetZoom(float zoom) {
    if (_camera->orthographic) return _camera->orthographicSize = zoom;
    Transform& transform = GetTransform();
    // Moves along the line of sight, so the point looked at stays put. Going from distance 125 to
    // 100 with a forward y of -0.8 moves 25 forward and lowers the camera from 100 to 80, the
    // value returned.
    const Vector3 way = transform.Forward() * (ViewDistance() - zoom);
    if (IsFinite(way)) transform.Translate(way, Space::World);
    return transform.Position().y;
}

void CityCamera::UpdateZoomPos() {
    _zoomPos = NormalizedZoom(Zoom());
    // An orthographic camera is held by `bounds` and does not need the polygon.
    if (!_camera->orthographic) UpdateBound(_zoomPos);
}

void CityCamera::PinchBegin() {
    if (IsLocked()) return;
    _zoomPos = Zoom();
    CameraStop();
    cameraSlowMoveEndEvent();
}

void CityCamera::PinchAction(float scale) {
    if (!GetSceneObject().IsActiveInScene() || IsLocked() || _isTouchOnUI || _lockScale) return;
    // `_zoomPos` is the zoom at the pinch's start here, and `scale` is applied to it afresh at
    // each step, so steps do not add up. From 900 with a speed of 500, a scale of 1.2 gives 800,
    // and 0.5 gives 1150, cut to 1000.
    const float zoom = Clamp(_zoomPos + (1 - scale) * _speed, MinZoom(), MaxZoom());
    CameraStop();
    const float reported = SetZoom(zoom);
    // A pinch reports the new zoom for a perspective camera alone; the wheel reports it for both
    // kinds.
    if (!_camera->orthographic) cameraSizeEvent(reported);
    if (GlobalVars::Instance().DEBUG) GameLogger::Log("CityCamera----->set orthographicSize" + FormatFloat(zoom));
    SetInBounds(GetTransform().LocalPosition());
}

void CityCamera::OnFrame() {
    const float wheel = WheelValue();
    if (wheel == 0 || IsLocked() || _lockScale || isTouchUINotBuilding()) return;
    // A positive wheel value zooms in. With 0.1 in a frame of 0.02 seconds the step is 0.1, so 0.8
    // becomes 0.7, and an orthographic size in 400..1000 becomes 820.
    _zoomPos = Clamp01(_zoomPos - WHEEL_SPEED * wheel * DeltaTime());
    UpdateBound(_zoomPos);
    if (_camera->orthographic) {
        CameraStop();
        cameraSlowMoveEndEvent();
    }
    cameraSizeEvent(SetZoom(MinZoom() + (MaxZoom() - MinZoom()) * _zoomPos));
    // Must follow the zoom, since the orthographic clamp reads the new size: on a map that starts
    // at 0, growing to 820 pushes a second coordinate of 500 up to 820.
    SetInBounds(GetTransform().LocalPosition());
}

// Edge follow.

void CityCamera::SetMoveBorder(float dx, float dy, float spdLimit) {
    const Screen& screen = Service<Screen>();
    // On a 1920 by 1080 screen, borders of 100 and 50 give the rectangle 100, 50, 1720, 980. The
    // screen is read only now, so a change of its size needs another call.
    moveRect = {dx, dy, screen.width - 2 * dx, screen.height - 2 * dy};
    _followSpdLimit = spdLimit;
}

void CityCamera::StartFollow() {
    // Otherwise a second start would overwrite the handle of the first timer, and nothing could
    // stop that one any more.
    StopFollow();
    _followTimer = Service<ui::Timers>().EveryFrame([self = Handle<CityCamera>(this)] {
        if (self) self->FollowTouchPoint();
    });
}

void CityCamera::StopFollow() {
    if (const auto timer = std::exchange(_followTimer, nullptr)) timer->Stop();
}

void CityCamera::FollowTouchPoint() {
    const Vector2 pointer = Service<Input>().PointerPosition();
    if (moveRect.Contains(pointer)) return;
    // The nearest point of the resting area. The ground between it and the pointer sets the step,
    // so the view scrolls faster the farther out the pointer is, up to the limit. That limit
    // counts per frame, not per second.
    const Vector2 edge(Clamp(pointer.x, moveRect.x, moveRect.x + moveRect.width),
                       Clamp(pointer.y, moveRect.y, moveRect.y + moveRect.height));
    const CameraManager& cameras = CameraManager::Instance();
    Vector3 way = cameras.GetPlanePoint(pointer) - cameras.GetPlanePoint(edge);
    way.x = Clamp(way.x, -_followSpdLimit, _followSpdLimit);
    way.z = Clamp(way.z, -_followSpdLimit, _followSpdLimit);

    Place(GetTransform().LocalPosition() + way);
    SetInBounds(GetTransform().LocalPosition());
    cameraFollowCallback();
}

}  // namespace marchland
