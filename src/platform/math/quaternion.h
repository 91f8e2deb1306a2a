#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/math/vector.h"

namespace marchland {

/// Starts as no rotation. `a * b` is b's rotation and then a's; `q * v` rotates a vector. Mind that the constructor
/// takes w first.
using Quaternion = glm::quat;

/// The angles are applied about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle from 0 up to 360.
Vector3 ToEuler(Quaternion rotation);
/// The rotation whose right, up and forward axes are these unit vectors.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);
/// Faces `forward`, with its up axis as near to `up` as can be. No rotation when `forward` has no direction.
Quaternion LookRotation(Vector3 forward, Vector3 up = WORLD_UP);
/// Length 1; no rotation for a quaternion that has no length or is not finite.
Quaternion Normalized(Quaternion rotation);
/// Normalised linear interpolation the shorter way round, with `t` held within 0 to 1.
Quaternion Nlerp(Quaternion from, Quaternion to, float t);

}  // namespace marchland
