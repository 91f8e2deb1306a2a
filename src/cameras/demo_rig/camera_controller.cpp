/*
 * Eases a camera after drags and zooms that are kept in two accounts. The range sums record how
 * far all input has led and decide whether more is accepted; `dragOff` and `pinchOff` hold what
 * the camera has yet to travel. Input only changes these accounts, and the late frame step moves
 * the transform, pulling an overstretched zoom back before it eases the zoom.
 */
#include "cameras/demo_rig/camera_controller.h"

#include "cameras/demo_rig/config.h"
#include "cameras/demo_rig/proj_manager.h"
#include "cameras/demo_rig/ui_event_controller.h"
#include "platform/base/error.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

/// Adds the step to the sum and returns it; or returns 0 when it would lead beyond the padded limit that it heads for.
float DragWithin(float& sum, float step, float low, float high) {
    const float next = sum + step;
    // A step is taken whole or not at all. With a limit of 10 and a padding of 0.5, a sum of 10.2
    // refuses a step of 0.5 but takes one of -0.5, so a drag can always turn back.
    if ((step < 0 && next < low - Config::CameraPadding) || (step > 0 && next > high + Config::CameraPadding)) return 0;
    sum = next;
    return step;
}

}  // namespace

void CameraController::Describe(TypeTable<CameraController>& type) { type.Name("CameraController"); }

CameraController* CameraController::inst() { return Service<Handle<CameraController>>().Get(); }

void CameraController::OnCreate() {
    Service<Handle<CameraController>>() = this;
    const SceneObject* managerObject = Service<Scene>().Find("Manager");
    if (!managerObject) Fail("the camera controller needs an object named \"Manager\"");
    const ProjManager& manager = managerObject->RequireComponent<ProjManager>();
    plane = manager.dragPlane;
    plane->GetSceneObject().SetActive(true);

    Transform& camera = GetTransform();
    originLookPos = manager.cameraLookPos;
    camera.SetAngles(manager.cameraRotation);
    // Places the camera behind the look point along its own line of sight, so the angles must be
    // set first.
    const Vector3 nowOff = -camera.Forward() * manager.DistanceOfCameraToSea;
    camera.SetPosition(originLookPos + nowOff);

    // The manager gives distances; three are negated to make signed ranges around a sum of 0.
    leftRange = -manager.CameraLeftLimitDis;
    rightRange = manager.CameraRightLimitDis;
    forwardRange = -manager.CameraForwardLimitDis;
    backRange = manager.CameraBackLimitDis;
    nearRange = -manager.CameraNearLimitDis;
    farRange = manager.CameraFarLimitDis;
}

void CameraController::dragMove(Vector2 offset, float newWeight) {
    if (!checkCanMove()) return;
    weight = newWeight;
    // The camera goes against the pull, so that the ground seems to follow the finger.
    dragOff.x -= DragWithin(leftrightRange, offset.x, leftRange, rightRange);
    dragOff.z -= DragWithin(forwardbackRange, offset.y, forwardRange, backRange);
}

void CameraController::pinchMove(float delta) {
    const float next = farnearRange + delta;
    if (!checkCanMove() || next < nearRange - Config::CameraPadding || next > farRange + Config::CameraPadding) return;
    farnearRange = next;
    pinchOff += delta;
}

void CameraController::setLookPos(Vector3 point) {
    originLookPos = {point.x, originLookPos.y, point.z};
    dragOff = {};
    if (plane) plane->SetPosition(originLookPos);
}

void CameraController::OnLateFrame() {
    EaseDrag();
    if (plane) plane->SetPosition(originLookPos);
    SpringBack();
    EaseZoom();
}

void CameraController::EaseDrag() {
    if (glm::dot(dragOff, dragOff) < 0.01f) return;
    // With a weight of 0.1, a remainder of 10 moves 1, then 0.9, and so on. Once it is shorter
    // than 0.1 it rests and joins the next drag.
    const Vector3 step = dragOff * Clamp01(weight);
    GetTransform().Translate(step, Space::World);
    originLookPos += step;
    dragOff -= step;
}

void CameraController::SpringBack() {
    const UIEventController* fingers = UIEventController::inst();
    if (!fingers || fingers->DraggingFingerCount() > 0) return;
    const float allowed = Clamp(farnearRange, nearRange, farRange);
    // With a far limit of 20 and a sum of 20.4, this adds -0.4 to the remainder, so the camera
    // eases back to the limit once no finger drags.
    pinchOff -= farnearRange - allowed;
    farnearRange = allowed;
}

void CameraController::EaseZoom() {
    if (std::abs(pinchOff) < 0.0001f) return;
    const float step = pinchOff * weight;
    GetTransform().Translate(-WORLD_FORWARD * step, Space::Self);
    pinchOff -= step;
}

}  // namespace marchland
