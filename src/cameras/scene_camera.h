#pragma once

#include <optional>
#include <span>

#include "platform/base/callback.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/footprint.h"

namespace marchland {

/// What the four components that serve the scene cameras share. Each sits on its camera's object, and the registry
/// hands it the camera.
class SceneCamera : public Component {
public:
    virtual void SetCamera(Camera* camera) { _camera = camera; }
    Camera* GetCamera() const { return _camera.Get(); }

    /// Layer numbers wrap at 32.
    void ShowLayer(int layer) { _camera->cullingMask |= LayerBit(layer); }
    void HideLayer(int layer) { _camera->cullingMask &= ~LayerBit(layer); }

    /// None when a corner of the view misses the ground.
    std::optional<Footprint> GroundFootprint() const;
    /// True, moving nothing, when the footprint `cameraPos` is too wide for the polygon `posCfg`. Otherwise false, and
    /// the camera has been pushed back by as much as the footprint stuck out. An Error for fewer than three points.
    bool CheckIsOut(std::span<const Vector3> posCfg, std::span<const Vector3> cameraPos);

protected:
    /// Whether the registry's move lock is set.
    static bool IsLocked();
    /// The stage's wheel value, or 0 while the scripts have the wheel switched off.
    static float WheelValue();
    /// Whether the touch is the only one, and not on the UI.
    static bool IsSingleSceneTouch();

    /// Runs CheckIsOut() on the present footprint: true when the caller has to undo its change.
    bool BreaksLimit(std::span<const Vector3> polygon);
    /// Turns a vector about the vertical axis by the camera's yaw.
    Vector3 TurnedByYaw(Vector3 vector) const;

    Handle<Camera> _camera;
};

}  // namespace marchland
