#pragma once

#include <string>
#include <tuple>

#include "cameras/scene_camera.h"

namespace marchland {

/// Serves the world map's camera. It does not move by itself: it reports gestures to the scripts, ticks them once a
/// frame, and offers them ways to move it. Nothing is reported while the registry's move lock is set.
class WorldCamera final : public SceneCamera {
public:
    static void Describe(TypeTable<WorldCamera>& type);

    /// These two start and stop listening to touches.
    void OnEnable() override;
    void OnDisable() override;

    /// In order: a single finger came down; the last finger left, and not from a pinch; each frame; a swipe began; it
    /// ended, with its velocity; a pinch changed, with 1 - its scale, or the wheel moved `_zoomPos`, with 0.
    void SetTouchCallback(Callback<> beginCallback, Callback<> downCallback, Callback<> moveCallback,
                          Callback<> moveBeginCallback, Callback<float, float> moveEndCallback,
                          Callback<float> scaleWorldCallback);

    /// Moves by `xSen` times x sideways and `ySen` x z along the ground, the way the camera faces; y is not used.
    /// Returns GetMoveXYZ().
    Vector3 MoveTo(float x, float y, float z);
    /// That move along the camera's own axes, before `xSen`.
    Vector3 GetMoveXYZ(float x, float y, float z) const;
    /// Moves by `xSen` times this along the camera's own axes.
    void TranslateXYZ(float x, float y, float z);
    /// Whether all four corners of the view meet the ground, and the corners up to the first that does not.
    std::tuple<bool, Footprint> GetCorners() const;
    bool isTouchUINotWorldObj() const;

    /// A range of the field of view, only kept for the scripts.
    float _minFov = 2;
    float _maxFov = 2.8f;
    /// From 0 to 1 after a wheel step; the field of view after a pinch has begun.
    float _zoomPos = 0;
    float xSen = 0.01f;
    float ySen = 2;
    /// UI objects with this tag do not count as UI.
    std::string buildingTag = "CityBuilding";

private:
    void OnFrame() override;

    void TouchBegin();
    void TouchEnd();
    void MoveBegin();
    void MoveEnd(float vx, float vy);
    void PinchBegin();
    void PinchAction(float scale);

    bool _isTouchOnUI = false;
    /// A pinch has changed since the last release.
    bool _isPinchAction = false;
    bool _isMoveBegin = false;
    Callback<> _touchBeginCallback;
    Callback<> _touchDownCallback;
    Callback<> _touchMoveCallback;
    Callback<> _moveBeginCallback;
    Callback<float, float> _moveEndCallback;
    Callback<float> _scaleWorldCallBack;
};

}  // namespace marchland
