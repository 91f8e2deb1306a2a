#pragma once

#include <array>
#include <vector>

#include "platform/math/geometry.h"
#include "rendering/tiles/tile_xz.h"

namespace marchland {

class Camera;

/// The tiles that a camera sees, followed from frame to frame.
class TileView {
public:
    explicit TileView(TileXZ descriptors) : _tileXZPool(std::move(descriptors)) {}

    /// Allocates only for tiles that it meets for the first time.
    void Update(const Camera& camera, const Plane& ground, int unitLength, Vector4 rectCorner);

    /// The footprint as (x, z) points.
    const std::array<Vector2, 4>& Footprint() const { return _rect; }
    /// Ordered by x and then by z.
    const std::vector<TileXZItem*>& Tiles() const { return _preLoadTiles; }

private:
    TileXZ _tileXZPool;
    std::array<Vector3, 4> _corners;
    std::array<Vector2, 4> _rect;
    std::vector<TileXZItem*> _preLoadTiles;
};

}  // namespace marchland
