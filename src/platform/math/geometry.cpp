/*
 * Intersects a ray with a plane by solving for the distance along the ray.
 */
#include "platform/math/geometry.h"

#include <cmath>
#include <limits>

namespace marchland {

std::optional<Vector3> Plane::Intersect(const Ray& ray) const {
    const float approach = glm::dot(ray.direction, normal);
    if (std::abs(approach) < 8 * std::numeric_limits<float>::denorm_min()) return std::nullopt;
    const float enter = (-glm::dot(ray.origin, normal) - distance) / approach;
    // Negated so that NaN is refused as well.
    if (!(enter > 0)) return std::nullopt;
    return ray.origin + Normalized(ray.direction) * enter;
}

}  // namespace marchland
