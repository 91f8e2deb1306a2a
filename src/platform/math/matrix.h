#pragma once

#include <glm/mat4x4.hpp>

#include "platform/math/quaternion.h"

namespace marchland {

/// Starts as the identity. Indexed as [column][row]; column 3 holds the translation.
using Matrix4 = glm::mat4;

/// Scales, then rotates, then moves.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
inline Vector3 TranslationOf(const Matrix4& matrix) { return Vector3(matrix[3]); }
Quaternion RotationOf(const Matrix4& matrix);
/// The lengths of the three axes. A mirroring shows as a negative x.
Vector3 ScaleOf(const Matrix4& matrix);
inline bool IsMirroring(const Matrix4& matrix) {
    return glm::dot(glm::cross(Vector3(matrix[0]), Vector3(matrix[1])), Vector3(matrix[2])) < 0;
}

/// For matrices without projection.
inline Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1)); }

}  // namespace marchland
