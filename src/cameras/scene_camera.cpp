/*
 * Holds the checks that the scene cameras share. BreaksLimit() picks the view's corners on the
 * ground through GroundFootprint() and hands them to CheckIsOut(), which moves the object itself,
 * so even a false result can mean that the camera has moved.
 */
#include "cameras/scene_camera.h"

#include "cameras/camera_manager.h"
#include "cameras/footprint_limit.h"
#include "cameras/touch_manager.h"
#include "core/services/global_vars.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/stage.h"

namespace marchland {

std::optional<Footprint> SceneCamera::GroundFootprint() const {
    Footprint corners;
    return PickFootprint(*_camera, Plane(), corners) ? std::optional(corners) : std::nullopt;
}

bool SceneCamera::CheckIsOut(std::span<const Vector3> posCfg, std::span<const Vector3> cameraPos) {
    const std::optional<Vector3> push = PushInside(posCfg, cameraPos);
    // A push that is not finite would spoil the position, so it counts as out.
    if (!push || !IsFinite(*push)) return true;
    GetTransform().Translate(*push, Space::World);
    return false;
}

bool SceneCamera::IsLocked() { return CameraManager::Instance().isLocked(); }

float SceneCamera::WheelValue() {
    return GlobalVars::Instance().IsGoogleScrollOpen == 1 ? Service<ui::Stage>().wheelScrollVal : 0;
}

bool SceneCamera::IsSingleSceneTouch() { return !IsTouchOnUI() && Service<ui::Stage>().TouchCount() == 1; }

bool SceneCamera::BreaksLimit(std::span<const Vector3> polygon) {
    const std::optional<Footprint> footprint = GroundFootprint();
    // Without a footprint there is nothing to hold to the polygon, and the caller's change stands.
    return footprint && CheckIsOut(polygon, *footprint);
}

// Pitch and roll are left out, so a level vector stays level.
Vector3 SceneCamera::TurnedByYaw(Vector3 vector) const { return FromEuler({0, GetTransform().Angles().y, 0}) * vector; }

}  // namespace marchland
