/*
 * Computes tile ids and refuses a grid whose indices could not be worked out.
 */
#include "rendering/tiles/tile_grid.h"

#include <cmath>
#include <cstdint>

#include "platform/base/error.h"

namespace marchland {

// Summed in 64 bits, where it cannot overflow, and cut to 32 at the end.
int TileId(int x, int z, int codeOffset) { return static_cast<int>(x + std::int64_t{z} * codeOffset); }

TileGrid::TileGrid(Vector4 rectCorner, int unitLength)
    : _min(rectCorner.x, rectCorner.y), _max(rectCorner.z, rectCorner.w), _length(static_cast<float>(unitLength)) {
    if (unitLength < 1) Fail("the unit length of a tile grid must be at least 1, not {}", unitLength);
    // A corner that is infinite or NaN makes the difference so too, which spares testing each
    // number.
    const Vector2 size = _max - _min;
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) Fail("the rectangle of a tile grid must be finite");
}

}  // namespace marchland
