/*
 * Changes the view by drag, pinch and wheel in much the same way: give up while the camera is
 * locked, refuse an unusable limit, remember the old state, make the change, and undo it if
 * MustUndo() says so. Touches arrive through the TouchManager between OnEnable() and OnDisable(),
 * whereas the wheel is read in OnFrame(). Pinch and wheel share _zoomPos in different units, so
 * resizeZoom() has to come between them.
 */
#include "cameras/fight_camera.h"

#include "cameras/scene_ui_manager.h"
#include "cameras/touch_manager.h"
#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float WHEEL_SPEED = 50;
/// The camera looks at the ground at a slant, so a pixel covers more of it ahead than sideways.
constexpr float DRAG_SIDEWAYS = -1.5f;
constexpr float DRAG_AHEAD = 2.3f;

}  // namespace

void FightCamera::Describe(TypeTable<FightCamera>& type) {
    type.Name("FightCamera").Field<&FightCamera::_minFov>("_minFov").Field<&FightCamera::_maxFov>("_maxFov");
}

void FightCamera::OnEnable() {
    TouchManager& touches = TouchManager::Instance();
    touches.AddTouchBegin(Handler<&FightCamera::TouchBegin>(this));
    touches.AddTouchEnd(Handler<&FightCamera::TouchEnd>(this));
    touches.AddSwipeMove(Handler<&FightCamera::SwipeMove>(this));
    touches.AddPinchBegin(Handler<&FightCamera::PinchBegin>(this));
    touches.AddPinchAction(Handler<&FightCamera::PinchAction>(this));
}

void FightCamera::OnDisable() {
    checkLimit = false;
    TouchManager& touches = TouchManager::Instance();
    // Handlers are equal by method and object, so the ones made afresh here match those that
    // OnEnable() added.
    touches.RemoveTouchBegin(Handler<&FightCamera::TouchBegin>(this));
    touches.RemoveTouchEnd(Handler<&FightCamera::TouchEnd>(this));
    touches.RemoveSwipeMove(Handler<&FightCamera::SwipeMove>(this));
    touches.RemovePinchBegin(Handler<&FightCamera::PinchBegin>(this));
    touches.RemovePinchAction(Handler<&FightCamera::PinchAction>(this));
}

void FightCamera::SetCamera(Camera* camera) {
    SceneCamera::SetCamera(camera);
    if (camera) resizeZoom();
}

void FightCamera::StopMove() {
    if (!IsLocked()) _stopMove = true;
}

// With the default bounds of 7 and 10.5, a field of view of 8.75 gives 0.5.
void FightCamera::resizeZoom() { _zoomPos = (FieldOfView() - _minFov) / (_maxFov - _minFov); }

void FightCamera::RequireUsableLimit() const {
    if (checkLimit && pointCfg && pointCfg->size() < 3) {
        Fail(
            "the limit of \"{}\" is on with a polygon of {} points, and it needs at least 3: give SetPointCfg more, "
            "or nil, or switch CheckLimit off",
            GetSceneObject().name, pointCfg->size());
    }
}

void FightCamera::TouchBegin() {
    if (!IsLocked() && IsSingleSceneTouch()) _touchCallback();
}

void FightCamera::TouchEnd() {
    if (!IsLocked()) _stopMove = false;
}

void FightCamera::SwipeMove(float dx, float dy) {
    if (IsLocked() || !GetSceneObject().IsActiveInScene() || _stopMove) return;
    RequireUsableLimit();
    Transform& transform = GetTransform();
    const Vector3 before = transform.Position();
    // Scaled by the field of view, so that a narrower view pans more slowly. At a field of view of
    // 10 and the default rate, a swipe of 10 pixels to the right moves the camera by 10 * -1.5 *
    // 0.02 = -0.3 along its yawed x axis.
    transform.Translate(TurnedByYaw({DRAG_SIDEWAYS * dx, 0, DRAG_AHEAD * dy}) * (FieldOfView() / 10 * moveRate),
                        Space::World);
    if (MustUndo()) transform.SetPosition(before);
    SceneUIManager::Instance().ApplyAll();
}

void FightCamera::PinchBegin() {
    if (!IsLocked()) _zoomPos = FieldOfView();
}

void FightCamera::PinchAction(float scale) {
    if (IsLocked() || IsTouchOnUI()) return;
    RequireUsableLimit();
    const float before = FieldOfView();
    // Here _zoomPos is the field of view at the pinch's start, and the scale counts from that
    // start too, so successive events do not add up. From 9, a scale of 1.2 gives 9 - 0.2 * 5 = 8.
    SetFieldOfView(Clamp(_zoomPos + (1 - scale) * _speed, _minFov, _maxFov));
    if (MustUndo()) SetFieldOfView(before);
    SceneUIManager::Instance().ApplyAll();
}

void FightCamera::OnFrame() {
    const float wheel = WheelValue();
    if (wheel == 0 || IsLocked() || IsTouchOnUI()) return;
    RequireUsableLimit();
    // Both are put back together: the next wheel step starts from _zoomPos, so restoring the view
    // alone would make it jump.
    const float zoomBefore = _zoomPos, viewBefore = FieldOfView();
    // With the defaults, a wheel value of 0.1 and a DeltaTime() of 0.02 take 0.5 down to 0.4,
    // which is a view of 7 + 3.5 * 0.4 = 8.4.
    _zoomPos = Clamp01(_zoomPos - WHEEL_SPEED * _speedPC * wheel * DeltaTime());
    SetFieldOfView(_minFov + (_maxFov - _minFov) * _zoomPos);
    SceneUIManager::Instance().ApplyAll();
    if (MustUndo()) {
        _zoomPos = zoomBefore;
        SetFieldOfView(viewBefore);
    }
}

}  // namespace marchland
