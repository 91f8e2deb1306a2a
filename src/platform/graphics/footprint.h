#pragma once

#include <array>

#include "platform/math/geometry.h"

namespace marchland {

class Camera;

/// The points of a plane under a camera's viewport corners: bottom-left, bottom-right, top-right, top-left.
using Footprint = std::array<Vector3, 4>;

/// Fills the corners in order. At the first that misses the plane it stops with false: that corner becomes the zero
/// vector, and the later ones keep what they held.
bool PickFootprint(const Camera& camera, const Plane& plane, Footprint& corners);

}  // namespace marchland
