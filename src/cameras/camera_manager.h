#pragma once

#include <array>
#include <optional>
#include <string>

#include "cameras/scene_type.h"
#include "core/services/singleton.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/graphics/footprint.h"

namespace marchland {

class SceneCamera;
class SceneObject;

/// Owns the four scene cameras, of which at most one is switched on, and stacks the UI camera on it. It also answers
/// picks on the ground, holds the lock that all camera input obeys, and passes the cameras' news on to the scripts.
class CameraManager final : public Singleton<CameraManager> {
public:
    CameraManager();

    /// Builds the cameras, switched off, under an object "Camera" that survives scene loads.
    void InitializeCamera();
    /// Switches that camera on and the others off. Any other value switches all off, and the active camera stays so.
    void ActiveCamera(SceneType sceneType);
    /// None for any value but the four.
    Camera* getCamera(SceneType sceneType) const;
    SceneObject* getCameraObject(SceneType sceneType) const;
    /// The one activated last, or none.
    Camera* getActiveCamera() const { return _activeCamera.Get(); }

    /// Stores the UI camera, and stacks it on the active camera unless the scene is "1000".
    void setStageCamera(Camera* camera, const std::string& sceneName);
    Camera* getStageCamera() const { return _stageCamera.Get(); }
    /// Appends the UI camera to the active camera's stack, even when it is there already.
    void setCameraStack();
    /// Moves the UI camera onto another camera.
    void setStageCameraStack(Camera& camera);
    /// Empties the stack of the active camera, and that of `camera` if it is given.
    void ClearCameraStack(Camera* camera = nullptr);
    void setStageCameraBase();
    void setStageCameraOverlay();

    /// Hears the ground point of a touch in the city or a fight.
    void RegisterLuaCallback(Callback<float, float, float> callback) { _touchLuaCalback = std::move(callback); }
    /// Hear the world camera; see WorldCamera::SetTouchCallback().
    void RegMoveLuaCallback(Callback<> beginCallback, Callback<> downCallback, Callback<> moveCallback,
                            Callback<> moveBeginCallback, Callback<float, float> moveEndCallback,
                            Callback<float> scaleWorldCallBack);

    void LockMove() { _moveLock = true; }
    void UnlockMove() { _moveLock = false; }
    bool isLocked() const { return _moveLock; }
    /// Makes the fight camera ignore the drag in progress.
    void StopCameraMove();
    /// Accepted, and has no effect.
    void MoveCamera(int, float, float, float) {}

    /// The picks go through the active camera, and give the zero vector when they miss the ground or there is none.
    Vector3 GetPlanePoint(Vector2 screenPoint) const;
    Vector3 GetMousePlanePoint() const;
    Vector3 GetPlaneCenterPoint() const;
    /// The world camera's footprint; none when a corner misses.
    std::optional<Footprint> GetCorners() const;

    /// Switches the shadows of every light named "Directional Light", active or not.
    void OpenOrCloseShadow(bool val);

private:
    SceneCamera* Served(SceneType sceneType) const;
    void StackStageCameraOn(Camera& camera);
    void TouchPoint();

    /// By scene type, from CITY on.
    std::array<Handle<SceneCamera>, 4> _cameras;
    Handle<Camera> _activeCamera;
    Handle<Camera> _stageCamera;
    Subscription _stageCameraCreated;
    bool _moveLock = false;

    Callback<float, float, float> _touchLuaCalback;
    Callback<> _touchBeginCallback;
    Callback<> _touchDownCallback;
    Callback<> _touchMoveCallback;
    Callback<> _moveBeginCallback;
    Callback<float, float> _moveEndCallback;
    Callback<float> _scaleWorldCallBack;
};

}  // namespace marchland
