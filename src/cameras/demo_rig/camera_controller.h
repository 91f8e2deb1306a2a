#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace marchland {

enum class CameraState { none = 0 };

/// The demo rig's motion, on the main camera. Drags and zooms add up within limits, and the camera eases after them.
class CameraController final : public Component {
public:
    static void Describe(TypeTable<CameraController>& type);
    /// The one created last, or none.
    static CameraController* inst();

    /// The ground was pulled by `offset` along x and z. Each frame the camera covers the share `weight` of what is
    /// left.
    void dragMove(Vector2 offset, float weight);
    /// Positive moves the camera back along its line of sight.
    void pinchMove(float delta);
    void addLookPos(float x, float y, float z) { originLookPos += Vector3(x, y, z); }
    /// Takes x and z, and drops what is left of a drag.
    void setLookPos(Vector3 point);

    /// Motion is accepted only in the state `none`.
    void setState(CameraState newState) { state = newState; }
    void cancelState() { state = CameraState::none; }
    bool checkCanMove() const { return state == CameraState::none; }

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void EaseDrag();
    void SpringBack();
    void EaseZoom();

    CameraState state = CameraState::none;
    Handle<Transform> plane;
    Vector3 originLookPos;
    float weight = 0.1f;
    /// What is still to be applied to the camera.
    Vector3 dragOff;
    float pinchOff = 0;
    // The sums of all drags along x, along z, and of all zooms, each after its two limits.
    float leftRange = 0, rightRange = 0, leftrightRange = 0;
    float forwardRange = 0, backRange = 0, forwardbackRange = 0;
    float nearRange = 0, farRange = 0, farnearRange = 0;
};

}  // namespace marchland
