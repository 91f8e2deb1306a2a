/*
 * Handles the two directions of the limit separately: PushInside() takes an axis from each of the
 * polygon's first two edges, and PushAlong() compares the extents of polygon and footprint along
 * it.
 */
#include "cameras/footprint_limit.h"

#include <algorithm>
#include <limits>

#include "platform/base/error.h"

namespace marchland {
namespace {

std::optional<Vector3> PushAlong(Vector3 axis, std::span<const Vector3> polygon, std::span<const Vector3> footprint) {
    float low = std::numeric_limits<float>::max(), high = -low;
    for (const Vector3& point : polygon) {
        low = std::min(low, glm::dot(point, axis));
        high = std::max(high, glm::dot(point, axis));
    }
    float back = 0, forth = 0;
    for (const Vector3& point : footprint) {
        back = std::min(back, high - glm::dot(point, axis));
        forth = std::max(forth, low - glm::dot(point, axis));
    }
    if (back < 0 && forth > 0) return std::nullopt;
    // At most one of the two differs from 0 here. Against an extent of 0 to 10, a footprint from 8
    // to 13 gives back = -3 and forth = 0, so a push of -3.
    return axis * (back + forth);
}

}  // namespace

void RequirePolygon(std::span<const Vector3> polygon) {
    if (polygon.size() < 3) Fail("a camera's limit needs a polygon of at least 3 points, not {}", polygon.size());
}

std::optional<Vector3> PushInside(std::span<const Vector3> polygon, std::span<const Vector3> footprint) {
    RequirePolygon(polygon);
    const auto alongU = PushAlong(Normalized(polygon[1] - polygon[0]), polygon, footprint);
    const auto alongV = PushAlong(Normalized(polygon[2] - polygon[1]), polygon, footprint);
    // Neither push disturbs the other's axis when the two edges meet at a right angle.
    return alongU && alongV ? std::optional(*alongU + *alongV) : std::nullopt;
}

}  // namespace marchland
