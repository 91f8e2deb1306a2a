/*
 * Picks the camera to follow by trying four sources in turn, each only if those before it had
 * none. The result is null when all of them fail.
 */
#include "rendering/tiles/view_camera.h"

#include "cameras/camera_manager.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene.h"

namespace marchland {

Camera* FindViewCamera(SceneType sceneType) {
    Camera* camera = CameraManager::Instance().getCamera(sceneType);
    if (!camera) camera = Camera::Main();
    if (!camera) camera = Camera::Current();
    if (!camera) camera = Service<Scene>().FindFirst<Camera>();
    if (!camera) Console::Error("相机空值");
    return camera;
}

}  // namespace marchland
