#include "platform/math/quaternion.h"

#include <cmath>

namespace marchland {
namespace {

/// From 0 up to 360. Rounding noise just below 0 reads as 0, not as almost 360.
float WrappedDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    if (degrees < -1e-4f) return degrees + 360;
    return degrees > 0 ? degrees : 0;
}

/// Inline, so that the rotation of each of the thousands of trees that a column of the world map brings, read from its
/// matrix through LookRotation(), is one run of arithmetic without calls.
inline Quaternion OfAxes(Vector3 right, Vector3 up, Vector3 forward) {
    const Vector3 r = right, u = up, f = forward;
    // Each case divides by the largest of the four components.
    if (const float trace = r.x + u.y + f.z; trace > 0) {
        const float s = std::sqrt(trace + 1), h = 0.5f / s;
        return {s / 2, (u.z - f.y) * h, (f.x - r.z) * h, (r.y - u.x) * h};
    }
    if (r.x >= u.y && r.x >= f.z) {
        const float s = std::sqrt(1 + r.x - u.y - f.z), h = 0.5f / s;
        return {(u.z - f.y) * h, s / 2, (r.y + u.x) * h, (f.x + r.z) * h};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1 + u.y - r.x - f.z), h = 0.5f / s;
        return {(f.x - r.z) * h, (r.y + u.x) * h, s / 2, (f.y + u.z) * h};
    }
    const float s = std::sqrt(1 + f.z - r.x - u.y), h = 0.5f / s;
    return {(r.y - u.x) * h, (f.x + r.z) * h, (f.y + u.z) * h, s / 2};
}

}  // namespace

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 angles = degrees * DEGREES_TO_RADIANS;
    return glm::angleAxis(angles.y, WORLD_UP) * glm::angleAxis(angles.x, WORLD_RIGHT) *
           glm::angleAxis(angles.z, WORLD_FORWARD);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0], up = axes[1], forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll turn about the same axis: call all of it yaw.
    if (level < 1e-5) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, up.y))};
}

Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) { return OfAxes(right, up, forward); }

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3()) return {};
    Vector3 right = Normalized(glm::cross(up, forward));
    // Looking along `up` leaves the roll open: stay as near to no roll as can be.
    if (right == Vector3()) right = Normalized(glm::cross(WORLD_UP, forward));
    if (right == Vector3()) right = WORLD_RIGHT;
    return OfAxes(right, glm::cross(forward, right), forward);
}

Quaternion Normalized(Quaternion rotation) {
    const float length = glm::length(rotation);
    return length > 0 && std::isfinite(length) ? rotation / length : Quaternion();
}

Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    return Normalized(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

}  // namespace marchland
