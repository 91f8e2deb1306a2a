#pragma once

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: x right, y up, z forward. Vectors start as zero. Angles are in degrees.
namespace marchland {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

inline constexpr Vector3 WORLD_RIGHT{1, 0, 0};
inline constexpr Vector3 WORLD_UP{0, 1, 0};
inline constexpr Vector3 WORLD_FORWARD{0, 0, 1};

inline constexpr float DEGREES_TO_RADIANS = 0.017453292f;
inline constexpr float RADIANS_TO_DEGREES = 57.29578f;

/// Length 1, or the zero vector for one of length 0.00001 or less. Inline, as a transform's rotation is read from a
/// matrix through a chain of these, thousands of times in the frame in which a part of the world map comes into view.
inline Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f && std::isfinite(length) ? vector / length : Vector3();
}
/// From 0 to 180; 0 when either vector has no direction.
float AngleBetween(Vector3 a, Vector3 b);
bool IsFinite(Vector3 vector);

/// Unlike std::clamp it takes bounds in any order, the lower test first, and turns "not a number" into `low`.
inline float Clamp(float value, float low, float high) { return !(value >= low) ? low : value > high ? high : value; }
inline float Clamp01(float value) { return Clamp(value, 0, 1); }
/// Rounds down, stopping at the ends of the integers' range; "not a number" gives 0.
int FloorToInt(float value);

}  // namespace marchland
