#pragma once

#include <span>
#include <vector>

#include "platform/graphics/footprint.h"

namespace marchland {

class TileXZ;
class TileXZItem;

/// The rows marked in one column of the grid.
struct TileMinMax {
    void Add(int x, int z);

    bool isEmpty() const { return count == 0; }
    int GetMin() const { return min; }
    int GetMax() const { return max; }
    int GetXIndex() const { return xIndex; }

    int min = 0;
    int max = 0;
    int xIndex = 0;
    int count = 0;
};

/// From a camera to the tiles that it sees.
namespace SceneTreeGrassCal {

/// On a miss the point becomes the zero vector.
bool GetRayPlaneIntersection(const Plane& plane, const Ray& ray, Vector3& point);

/// The plane's points under the viewport's bottom-left, bottom-right, top-right and top-left corners. The first corner
/// that misses becomes the zero vector and makes the result false; those after it keep their values.
bool GetPlaneCorners(const Camera& camera, const Plane& plane, Footprint& corners);

/// Refills `tiles` with the grid's tiles under a convex polygon of (x, z) points, ordered by x and then by z. They
/// belong to the cache. Beside a sloped edge a tile may be listed that the polygon does not quite reach. A polygon with
/// a point that is not finite covers nothing, and one that covers millions of tiles is an Error.
void LineTile(std::span<const Vector2> polygon, int unitLength, Vector4 rectCorner, std::vector<TileXZItem*>& tiles,
              TileXZ& cache);

/// The value held between the bounds; where they cross, the lower one.
int GetRange(int value, int lower, int upper);

}  // namespace SceneTreeGrassCal

}  // namespace marchland
