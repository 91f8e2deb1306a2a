/*
 * Tells the type table the name and fields of the vegetation records, so that they can be handled
 * by field name. The strings are the names used there, so they have to stay in step with the data
 * that uses them.
 */
#include "rendering/vegetation/scene_tree_grass_tile_config.h"

#include "platform/scene/type_table.h"

namespace marchland {

void MeshLod::Describe(TypeTable<MeshLod>& type) {
    type.Name("MeshLod").Field<&MeshLod::meshId>("meshId").Field<&MeshLod::lodGroup>("lodGroup");
}

void TreeGrassTRS::Describe(TypeTable<TreeGrassTRS>& type) {
    type.Name("TreeGrassTRS")
        .Field<&TreeGrassTRS::meshId>("meshId")
        .Field<&TreeGrassTRS::matrixList>("matrixList")
        .Field<&TreeGrassTRS::matrixArray>("matrixArray");
}

void TreeGrassBigTRS::Describe(TypeTable<TreeGrassBigTRS>& type) {
    // The base brings in the mesh id and the matrices, which the ids in `objIDArray` match by
    // index.
    type.Name("TreeGrassBigTRS")
        .Base<TreeGrassTRS>()
        .Field<&TreeGrassBigTRS::objIDList>("objIDList")
        .Field<&TreeGrassBigTRS::objIDArray>("objIDArray");
}

void SceneTreeGrassTileConfig::Describe(TypeTable<SceneTreeGrassTileConfig>& type) {
    type.Name("SceneTreeGrassTileConfig")
        .Base<TileRecord>()
        .Field<&SceneTreeGrassTileConfig::meshLods>("meshLods")
        .Field<&SceneTreeGrassTileConfig::allPos>("allPos")
        .Field<&SceneTreeGrassTileConfig::bigObjPos>("bigObjPos");
}

}  // namespace marchland
