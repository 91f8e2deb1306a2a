#pragma once

#include <string>

#include "cameras/scene_camera.h"

namespace marchland {

/// Serves the battle's camera, which looks straight down. It watches the pointer and tells the scripts of a tap on a
/// collider or of the end of a drag; they move the camera themselves.
class BattleCamera final : public SceneCamera {
public:
    static void Describe(TypeTable<BattleCamera>& type);

    /// Moves the camera so that its view lies inside `cameraBound`. On an axis where the view sticks out on both sides,
    /// the camera is mirrored about the middle.
    void SetBound();

    float rayDistance = 1000;
    /// Only kept for the scripts.
    float cameraDragSpeed = 5;
    /// The only layer that a tap can hit; empty for the default layers.
    std::string clickLayer = "SingleBattleTouchable";
    /// Least x, greatest x, greatest z, least z.
    Vector4 cameraBound;
    Callback<SceneObject*> TouchSceneObj;
    Callback<float, float, float> TouchScenePoint;
    Callback<> DragEnd;

private:
    /// Top-left, top-right, bottom-left, bottom-right.
    using Corners = std::array<Vector3, 4>;

    void OnFrame() override;
    void Tap(Vector2 screenPoint);
    /// Of a perspective camera's view, at a distance in front of it.
    static Corners GetCorners(float distance, const Camera& camera);
    Corners ViewCorners() const;

    Vector2 _startPos;
    bool _isTouchOnUI = false;
};

}  // namespace marchland
