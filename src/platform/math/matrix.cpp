/*
 * Builds a matrix from position, rotation and scale, and recovers rotation and scale from one.
 */
#include "platform/math/matrix.h"

namespace marchland {

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Quaternion RotationOf(const Matrix4& matrix) {
    return LookRotation(Normalized(Vector3(matrix[2])), Normalized(Vector3(matrix[1])));
}

Vector3 ScaleOf(const Matrix4& matrix) {
    const Vector3 right(matrix[0]), up(matrix[1]), forward(matrix[2]);
    // Which axis was flipped cannot be told, so x takes the sign: a scale of (1, -2, 1) reads back
    // as (-1, 2, 1).
    const bool mirrored = glm::dot(glm::cross(right, up), forward) < 0;
    return {mirrored ? -glm::length(right) : glm::length(right), glm::length(up), glm::length(forward)};
}

}  // namespace marchland
