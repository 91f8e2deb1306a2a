/*
 * Turns touch events and the wheel into calls to six stored callbacks, and moves the camera when
 * asked to. OnEnable() connects the touch handlers, while OnFrame() ticks the move callback and
 * then reads the wheel. TouchBegin() records whether the touch landed on UI, and the swipe,
 * release and PinchAction() handlers go by that answer. While IsLocked() holds, the handlers and
 * OnFrame() return at once, so the gesture flags keep their values through a lock.
 */
#include "cameras/world_camera.h"

#include "cameras/touch_manager.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "platform/ui/stage.h"

namespace marchland {

void WorldCamera::Describe(TypeTable<WorldCamera>& type) {
    type.Name("WorldCamera")
        .Field<&WorldCamera::_minFov>("_minFov")
        .Field<&WorldCamera::_maxFov>("_maxFov")
        .Field<&WorldCamera::_zoomPos>("_zoomPos")
        .Field<&WorldCamera::xSen>("xSen")
        .Field<&WorldCamera::ySen>("ySen")
        .Field<&WorldCamera::buildingTag>("buildingTag");
}

void WorldCamera::OnEnable() {
    TouchManager& touches = TouchManager::Instance();
    touches.AddTouchBegin(Handler<&WorldCamera::TouchBegin>(this));
    touches.AddTouchEnd(Handler<&WorldCamera::TouchEnd>(this));
    touches.AddSwipeBegin(Handler<&WorldCamera::MoveBegin>(this));
    touches.AddSwipeEnd(Handler<&WorldCamera::MoveEnd>(this));
    touches.AddPinchBegin(Handler<&WorldCamera::PinchBegin>(this));
    touches.AddPinchAction(Handler<&WorldCamera::PinchAction>(this));
}

// No token is kept from OnEnable(), so each handler is removed by naming the same method and
// object again. A handler added there needs its counterpart here.
void WorldCamera::OnDisable() {
    TouchManager& touches = TouchManager::Instance();
    touches.RemoveTouchBegin(Handler<&WorldCamera::TouchBegin>(this));
    touches.RemoveTouchEnd(Handler<&WorldCamera::TouchEnd>(this));
    touches.RemoveSwipeBegin(Handler<&WorldCamera::MoveBegin>(this));
    touches.RemoveSwipeEnd(Handler<&WorldCamera::MoveEnd>(this));
    touches.RemovePinchBegin(Handler<&WorldCamera::PinchBegin>(this));
    touches.RemovePinchAction(Handler<&WorldCamera::PinchAction>(this));
}

void WorldCamera::SetTouchCallback(Callback<> beginCallback, Callback<> downCallback, Callback<> moveCallback,
                                   Callback<> moveBeginCallback, Callback<float, float> moveEndCallback,
                                   Callback<float> scaleWorldCallback) {
    _touchBeginCallback = std::move(beginCallback);
    _touchDownCallback = std::move(downCallback);
    _touchMoveCallback = std::move(moveCallback);
    _moveBeginCallback = std::move(moveBeginCallback);
    _moveEndCallback = std::move(moveEndCallback);
    _scaleWorldCallBack = std::move(scaleWorldCallback);
}

// With the default factors, MoveTo(3, 7, 4) starts from the ground vector (3, 0, 8), and the
// camera moves by 0.03 and 0.08.
Vector3 WorldCamera::MoveTo(float x, float y, float z) {
    const Vector3 way = GetMoveXYZ(x, y, z);
    TranslateXYZ(way.x, way.y, way.z);
    return way;
}

Vector3 WorldCamera::GetMoveXYZ(float x, float, float z) const {
    // The conjugate of a unit rotation is its inverse. It takes the ground vector into the
    // camera's own axes, and Space::Self in TranslateXYZ() turns it back, so the camera's tilt
    // adds no height to the move.
    return glm::conjugate(GetTransform().Rotation()) * TurnedByYaw({x, 0, ySen * z});
}

void WorldCamera::TranslateXYZ(float x, float y, float z) {
    GetTransform().Translate(Vector3(x, y, z) * xSen, Space::Self);
}

std::tuple<bool, Footprint> WorldCamera::GetCorners() const {
    Footprint corners;
    const bool complete = PickFootprint(*_camera, Plane(), corners);
    return {complete, corners};
}

bool WorldCamera::isTouchUINotWorldObj() const { return IsTouchOnUIOtherThan(buildingTag); }

void WorldCamera::TouchBegin() {
    if (IsLocked()) return;
    _isTouchOnUI = isTouchUINotWorldObj();
    // A second finger refreshes the UI flag, but is not reported as a new touch.
    if (!_isTouchOnUI && Service<ui::Stage>().TouchCount() == 1) _touchBeginCallback();
}

void WorldCamera::TouchEnd() {
    const int fingers = Service<ui::Stage>().TouchCount();
    if (IsLocked() || _isTouchOnUI || fingers > 0) return;
    const bool verbose = GlobalVars::Instance().DEBUG;
    if (verbose) GameLogger::Log("WorldCamera touch end, touch count = " + std::to_string(fingers));
    // The flag is read and cleared in one step, so a pinch swallows one release and the next plain
    // tap is reported again.
    if (!std::exchange(_isPinchAction, false)) {
        _touchDownCallback();
    } else if (verbose) {
        GameLogger::Log("_isPinchAction == _isPinchAction==========");
    }
}

void WorldCamera::MoveBegin() {
    if (IsLocked() || _isTouchOnUI) return;
    _isMoveBegin = true;
    _moveBeginCallback();
}

void WorldCamera::MoveEnd(float vx, float vy) {
    // A swipe that was reported as begun still gets its end when another finger has touched UI in
    // between.
    if (IsLocked() || (_isTouchOnUI && !_isMoveBegin)) return;
    _isMoveBegin = false;
    _moveEndCallback(vx, vy);
}

void WorldCamera::PinchBegin() {
    if (!IsLocked()) _zoomPos = _camera->fieldOfView;
}

void WorldCamera::PinchAction(float scale) {
    if (IsLocked()) return;
    _isPinchAction = true;
    // A scale of 1.25 passes -0.25 and one of 0.8 passes 0.2, so the sign tells the direction.
    if (!_isTouchOnUI) _scaleWorldCallBack(1 - scale);
}

void WorldCamera::OnFrame() {
    if (IsLocked()) return;
    _touchMoveCallback();
    const float wheel = WheelValue();
    // The UI test is made afresh, since a wheel turn brings no touch that could have set
    // `_isTouchOnUI`.
    if (wheel == 0 || isTouchUINotWorldObj()) return;
    // From 0.5, a wheel value of 2 in a frame of 0.02 gives 0.46.
    _zoomPos = Clamp01(_zoomPos - wheel * DeltaTime());
    _scaleWorldCallBack(0);
}

}  // namespace marchland
