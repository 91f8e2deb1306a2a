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
    /// The polygon of the limit, or none. Any list is kept; one of fewer than three points is refused only when the
    /// limit comes to be applied, by an Error before the camera moves.
    void SetPointCfg(std::optional<std::vector<Vector3>> mapPoint) { pointCfg = std::move(mapPoint); }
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
    /// An Error while the limit is on with a polygon too short to hold the camera. The handlers ask before they change
    /// anything.
    void RequireUsableLimit() const;
    /// Pushes the camera inside the polygon, or says that the change just made has to be undone. A callback in between
    /// may have made the polygon too short, and that undoes it too.
    bool MustUndo() { return checkLimit && pointCfg && (pointCfg->size() < 3 || BreaksLimit(*pointCfg)); }

    bool _stopMove = false;
    std::optional<std::vector<Vector3>> pointCfg;
    /// From 0, the narrowest, to 1; but from a pinch's start until resizeZoom(), the field of view at that start.
    float _zoomPos = 0;
    Callback<> _touchCallback;
};

}  // namespace marchland
