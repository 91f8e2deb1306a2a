#include "core/helpers/rotations.h"

namespace marchland::FunctionUtil {

void QuaternionLerp(Transform& transform, float x, float y, float z, float t) {
    transform.SetRotation(Nlerp(transform.Rotation(), LookRotation({x, y, z}), t));
}

Vector4 QuaternionLookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    const Vector3 right = Normalized(glm::cross(up, forward));
    const Quaternion rotation = FromAxes(right, glm::cross(forward, right), forward);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

void TransformRotate(Transform& transform, float x, float y, float z, Space space) {
    transform.Rotate({x, y, z}, space);
}

std::tuple<float, float, float> GetObjDirection(const Transform& transform, int directionType) {
    constexpr int UP = 2;
    constexpr int RIGHT = 3;
    const Vector3 axis = directionType == RIGHT ? transform.Right()
                         : directionType == UP  ? transform.Up()
                                                : transform.Forward();
    return {axis.x, axis.y, axis.z};
}

void LookAt(Transform& transform, float x, float y, float z) { transform.LookAt({x, y, z}); }

}  // namespace marchland::FunctionUtil
