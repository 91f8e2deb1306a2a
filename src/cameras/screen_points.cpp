/*
 * Projects world points through a camera and turns the results into UI coordinates. The forms that
 * take a scene type, and the one for the active camera, end in ConverToUIPoint3(), which gets its
 * camera from CameraOf(). ConverToUIPointByCam() projects by itself with the camera it is given.
 */
#include "cameras/screen_points.h"

#include "cameras/camera_manager.h"
#include "platform/base/error.h"
#include "platform/graphics/camera.h"
#include "platform/ui/stage.h"

namespace marchland::FunctionUtil {
namespace {

const Camera& CameraOf(SceneType sceneType) {
    const CameraManager& cameras = CameraManager::Instance();
    const Camera* camera = sceneType == SceneType::NONE ? cameras.getActiveCamera() : cameras.getCamera(sceneType);
    if (!camera) Fail("there is no camera for the scene type {}", static_cast<int>(sceneType));
    return *camera;
}

}  // namespace

Vector3 ConverToUIPoint3(Vector3 point, SceneType sceneType) {
    const Vector3 projected = CameraOf(sceneType).WorldToScreenPoint(point);
    const Vector2 onScreen(projected);
    // The negation comes before the flip, and z keeps its sign, so a caller can still tell a point
    // behind the camera: a projection of (100, 200, -5) goes into FlipY() as (-100, -200) and
    // comes back with z = -5.
    return {ui::FlipY(projected.z < 0 ? -onScreen : onScreen), projected.z};
}

Vector2 ConverToUIPoint(Vector3 point, SceneType sceneType) { return Vector2(ConverToUIPoint3(point, sceneType)); }

std::tuple<float, float> ConverToUIPointNoGc(Vector3 point, SceneType sceneType) {
    const Vector2 converted = ConverToUIPoint(point, sceneType);
    return {converted.x, converted.y};
}

std::tuple<float, float> ConverToUIPointXYZ(float x, float y, float z) {
    return ConverToUIPointNoGc({x, y, z}, SceneType::NONE);
}

std::tuple<float, float> ConverToUIPointByCam(float x, float y, float z, const Camera& camera) {
    const Vector2 converted = ui::FlipY(Vector2(camera.WorldToScreenPoint({x, y, z})));
    return {converted.x, converted.y};
}

}  // namespace marchland::FunctionUtil
