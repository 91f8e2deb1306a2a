/*
 * Lists the fields of the LOD types for the type table, each under its own member name, and looks
 * up a group's item by level.
 */
#include "rendering/vegetation/scene_tree_grass_lod.h"

#include <algorithm>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/scene/type_table.h"

namespace marchland {

void SceneTreeGrassLodItem::Describe(TypeTable<SceneTreeGrassLodItem>& type) {
    type.Name("SceneTreeGrassLodItem")
        .Field<&SceneTreeGrassLodItem::level>("level")
        .Field<&SceneTreeGrassLodItem::mat>("mat")
        .Field<&SceneTreeGrassLodItem::mesh>("mesh")
        .Field<&SceneTreeGrassLodItem::shadow>("shadow")
        .Field<&SceneTreeGrassLodItem::receiveShadows>("receiveShadows")
        .Field<&SceneTreeGrassLodItem::layer>("layer")
        .Field<&SceneTreeGrassLodItem::scale>("scale")
        .Field<&SceneTreeGrassLodItem::isRot>("isRot");
}

void SceneTreeGrassLodGroup::Describe(TypeTable<SceneTreeGrassLodGroup>& type) {
    type.Name("SceneTreeGrassLodGroup").Field<&SceneTreeGrassLodGroup::lods>("lods");
}

// Scans from the front, so of two items with the same level the earlier one wins, and `lods` needs
// no sorting. The pointer leads into `lods`, so rely on it only while that vector stays unchanged.
const SceneTreeGrassLodItem* SceneTreeGrassLodGroup::GetLevel(SceneTreeGrassLodLevel lv) const {
    const auto found = std::ranges::find(lods, lv, &SceneTreeGrassLodItem::level);
    return found == lods.end() ? nullptr : &*found;
}

void LodDistance::Describe(TypeTable<LodDistance>& type) {
    type.Name("LodDistance").Field<&LodDistance::lv>("lv").Field<&LodDistance::distance>("distance");
}

}  // namespace marchland
