#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace marchland {

/// The settings of the demo rig, which it installs on the main camera. The rig stands apart from the registry and the
/// UI toolkit. Its scene has this component on an object "Manager", a PointerSystem on "EventSystem", and a canvas
/// "UICanvas" with a UIEventController and a child "dragPanel".
class ProjManager final : public Component {
public:
    static void Describe(TypeTable<ProjManager>& type);
    /// The one created last, or none.
    static ProjManager* inst();

    /// A level collider on the layer "CameraDragLayer".
    Handle<Transform> dragPlane;
    bool NeedCameraControl = true;
    Vector3 cameraLookPos;
    Vector3 cameraRotation;
    float DistanceOfCameraToSea = 30;
    float CameraLeftLimitDis = 30;
    float CameraRightLimitDis = 30;
    float CameraForwardLimitDis = 30;
    float CameraBackLimitDis = 30;
    float CameraFarLimitDis = 5;
    float CameraNearLimitDis = 5;

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace marchland
