#pragma once

#include <optional>
#include <span>

#include "platform/math/vector.h"

namespace marchland {

/// An Error unless the polygon has the three points that a limit needs.
void RequirePolygon(std::span<const Vector3> polygon);

/// The move that brings a footprint inside the polygon's bounding rectangle, which is taken along the polygon's first
/// two edges. None when the footprint sticks out on both sides of an axis.
std::optional<Vector3> PushInside(std::span<const Vector3> polygon, std::span<const Vector3> footprint);

}  // namespace marchland
