#pragma once

#include <array>
#include <cstdint>

#include "platform/math/vector.h"

namespace marchland {

/// A compact vertex for geometry that is made anew frame after frame. Its whole numbers reach the shader as they are,
/// for it to unpack.
struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    std::array<std::uint16_t, 4> color;
    /// The shader sees the first three.
    std::array<std::uint16_t, 4> normal;
};

/// Its corners, clockwise.
using Quad = std::array<QuadVertex, 4>;

}  // namespace marchland
