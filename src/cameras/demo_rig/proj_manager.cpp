/*
 * Puts the demo rig together in two steps. Creation publishes this component as the current
 * instance and settles whether the camera is to be controlled; the start acts on that and adds the
 * CameraController to the main camera. The decision travels in NeedCameraControl, so whatever
 * changes it has to do so before OnStart() runs.
 */
#include "cameras/demo_rig/proj_manager.h"

#include "cameras/demo_rig/camera_controller.h"
#include "cameras/demo_rig/util.h"
#include "platform/base/error.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"

namespace marchland {

void ProjManager::Describe(TypeTable<ProjManager>& type) {
    type.Name("ProjManager")
        .Field<&ProjManager::dragPlane>("dragPlane")
        .Field<&ProjManager::NeedCameraControl>("NeedCameraControl")
        .Field<&ProjManager::cameraLookPos>("cameraLookPos")
        .Field<&ProjManager::cameraRotation>("cameraRotation")
        .Field<&ProjManager::DistanceOfCameraToSea>("DistanceOfCameraToSea")
        .Field<&ProjManager::CameraLeftLimitDis>("CameraLeftLimitDis")
        .Field<&ProjManager::CameraRightLimitDis>("CameraRightLimitDis")
        .Field<&ProjManager::CameraForwardLimitDis>("CameraForwardLimitDis")
        .Field<&ProjManager::CameraBackLimitDis>("CameraBackLimitDis")
        .Field<&ProjManager::CameraFarLimitDis>("CameraFarLimitDis")
        .Field<&ProjManager::CameraNearLimitDis>("CameraNearLimitDis");
}

ProjManager* ProjManager::inst() { return Service<Handle<ProjManager>>().Get(); }

void ProjManager::OnCreate() {
    Service<Handle<ProjManager>>() = this;
    if (!Service<Scene>().Find("UICanvas")) {
        // Overrides whatever the field held. OnStart() then does not ask for a main camera either,
        // so a scene without one raises no error there.
        NeedCameraControl = false;
    } else if (!Service<Scene>().Find("EventSystem")) {
        // Just a warning: the flag stays as it was, and OnStart() still installs the controller.
        Console::Warning("the scene has no \"EventSystem\" with the pointer system that the camera controller needs");
    }
}

void ProjManager::OnStart() {
    if (NeedCameraControl) {
        if (!Camera::Main()) Fail("the demo rig needs a camera tagged \"MainCamera\"");
        Camera::Main()->GetSceneObject().AddComponent<CameraController>();
    }
    Util::initSystem();
}

}  // namespace marchland
