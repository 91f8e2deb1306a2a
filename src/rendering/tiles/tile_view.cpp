/*
 * Finds where the camera's view meets the ground and lists the tiles under that footprint.
 */
#include "rendering/tiles/tile_view.h"

#include <algorithm>

#include "rendering/tiles/scene_tree_grass_cal.h"

namespace marchland {

void TileView::Update(const Camera& camera, const Plane& ground, int unitLength, Vector4 rectCorner) {
    SceneTreeGrassCal::GetPlaneCorners(camera, ground, _corners);
    // Drops the height; the z of a corner becomes the y of its point.
    std::ranges::transform(_corners, _rect.begin(), [](Vector3 corner) { return Vector2(corner.x, corner.z); });
    SceneTreeGrassCal::LineTile(_rect, unitLength, rectCorner, _preLoadTiles, _tileXZPool);
}

}  // namespace marchland
