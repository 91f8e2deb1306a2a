#pragma once

#include <tuple>

#include "cameras/scene_type.h"
#include "platform/math/vector.h"

namespace marchland {
class Camera;
}

// Where points of the world lie in the UI. The scene type NONE stands for the active camera; a type without a camera
// is an Error. The forms that give numbers spare the scripts a vector.
namespace marchland::FunctionUtil {

/// A point behind the camera has its screen point negated first, which puts it off the screen.
Vector2 ConverToUIPoint(Vector3 point, SceneType sceneType);
std::tuple<float, float> ConverToUIPointXYZ(float x, float y, float z);
std::tuple<float, float> ConverToUIPointNoGc(Vector3 point, SceneType sceneType);
/// With the distance in front of the camera as z.
Vector3 ConverToUIPoint3(Vector3 point, SceneType sceneType);
/// Through any camera, and with nothing negated behind it.
std::tuple<float, float> ConverToUIPointByCam(float x, float y, float z, const Camera& camera);

}  // namespace marchland::FunctionUtil
