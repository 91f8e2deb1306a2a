#pragma once

#include <vector>

#include "rendering/tiles/tile_record.h"
#include "rendering/vegetation/scene_tree_grass_lod.h"

namespace marchland {

/// Says how a mesh id is drawn. All tiles must agree on that.
struct MeshLod {
    static void Describe(TypeTable<MeshLod>& type);

    int meshId = 0;
    Handle<SceneTreeGrassLodGroup> lodGroup;
};

/// Instances of one mesh.
struct TreeGrassTRS {
    static void Describe(TypeTable<TreeGrassTRS>& type);

    int meshId = 0;
    /// For authoring tools; it is not drawn.
    std::vector<Matrix4> matrixList;
    /// From object to world, one for each instance.
    std::vector<Matrix4> matrixArray;
};

/// Big objects of one mesh. One that lies in several tiles is listed in each, under the same id, and is drawn once.
struct TreeGrassBigTRS : TreeGrassTRS {
    static void Describe(TypeTable<TreeGrassBigTRS>& type);

    /// For authoring tools.
    std::vector<int> objIDList;
    /// The id of each of `matrixArray`, from 0 to below the manager's `_bigObjNum`.
    std::vector<int> objIDArray;
};

/// All that stands on one tile.
class SceneTreeGrassTileConfig final : public TileRecord {
public:
    static void Describe(TypeTable<SceneTreeGrassTileConfig>& type);

    std::vector<MeshLod> meshLods;
    /// Trees and grass.
    std::vector<TreeGrassTRS> allPos;
    std::vector<TreeGrassBigTRS> bigObjPos;
};

}  // namespace marchland
