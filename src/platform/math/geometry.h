#pragma once

#include <optional>

#include "platform/math/vector.h"

namespace marchland {

struct Ray {
    Vector3 origin;
    /// Of length 1.
    Vector3 direction = WORLD_FORWARD;

    Vector3 At(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance = 0. The default is the ground, y = 0.
struct Plane {
    Vector3 normal = WORLD_UP;
    float distance = 0;

    static Plane AtHeight(float height) { return {WORLD_UP, -height}; }
    /// Where the ray meets the plane; none when it runs parallel, or the plane lies at or behind its origin.
    std::optional<Vector3> Intersect(const Ray& ray) const;
};

/// From the corner (x, y) towards rising coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    /// The edges count as inside.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    /// Half its size.
    Vector3 extents;
};

}  // namespace marchland
