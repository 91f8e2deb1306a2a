#pragma once

#include <vector>

#include "cameras/scene_camera.h"

namespace marchland {

/// Moves the fight's camera: a drag pans it over the ground, and a pinch or the wheel changes its field of view. Each
/// change may be held to a polygon on the ground, and is followed by SceneUIManager's callbacks.
class FightCamera final : public SceneCamera {
public:
    static void Describe(TypeTable<FightCamera>& type);

    /// These two start and stop listening to touches. Stopping also switches the limit off.
    void OnEnable() override;
    void OnDisable() override;

    void SetCamera(Camera* camera) override;
    /// For a single finger that comes down off the UI.
    void SetTouchCallback(Callback<> callback) { _touchCallback = std::move(callback); }
    /// Ignores drags until the finger is lifted.
    void StopMove();
    /// Brings the zoom position back to 0..1 after a pinch. Without it the next wheel step starts from the widest view.
    void resizeZoom();
    /// The polygon of the limit, or none. An Error for fewer than three points.
    void SetPointCfg(std::optional<std::vector<Vector3>> mapPoint);
    std::optional<Footprint> GetCameraToMapPoint() const { return GroundFootprint(); }

    float FieldOfView() const { return _camera->fieldOfView; }
    void SetFieldOfView(float degrees) { _camera->fieldOfView = degrees; }

    bool checkLimit = false;
    float _minFov = 7;
    float _maxFov = 10.5f;
    /// The factors of a pinch, the wheel and a drag.
    float _speed = 5;
    float _speedPC = 1;
    float moveRate = 0.02f;

private:
    void OnFrame() override;

    void TouchBegin();
    void TouchEnd();
    void SwipeMove(float dx, float dy);
    void PinchBegin();
    void PinchAction(float scale);
    /// Pushes the camera inside the polygon, or says that the change just made has to be undone.
    bool MustUndo() { return checkLimit && pointCfg && BreaksLimit(*pointCfg); }

    bool _stopMove = false;
    std::optional<std::vector<Vector3>> pointCfg;
    /// From 0, the narrowest, to 1; but from a pinch's start until resizeZoom(), the field of view at that start.
    float _zoomPos = 0;
    Callback<> _touchCallback;
};

}  // namespace marchland
