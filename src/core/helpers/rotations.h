#pragma once

#include <tuple>

#include "platform/scene/transform.h"

// Sums with rotations, for scripts that would rather not build vectors. Angles are in degrees.
namespace marchland::FunctionUtil {

/// Turns the transform the share `t` of the way to facing along the direction.
void QuaternionLerp(Transform& transform, float x, float y, float z, float t);
inline Vector3 QuaternionMulVector(Quaternion rotation, Vector3 vector) { return rotation * vector; }
/// The rotation of `second` and then that of `first`.
inline Quaternion QuaternionMul(Quaternion first, Quaternion second) { return first * second; }
/// As x, y, z and w. When the two are parallel the right axis counts as zero, and the result is no unit quaternion.
Vector4 QuaternionLookRotation(Vector3 forward, Vector3 up);

void TransformRotate(Transform& transform, float x, float y, float z, Space space);
/// The right axis for the type 3, the up axis for 2, and the forward axis for any other.
std::tuple<float, float, float> GetObjDirection(const Transform& transform, int directionType);
void LookAt(Transform& transform, float x, float y, float z);

}  // namespace marchland::FunctionUtil
