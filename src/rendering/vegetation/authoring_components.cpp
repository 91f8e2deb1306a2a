/*
 * Registers the authoring components with the type table, each under its name and with the fields
 * that it has.
 */
#include "rendering/vegetation/authoring_components.h"

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/scene/type_table.h"

namespace marchland {

// The names are strings of their own, so renaming a member does not change them: _treeGrassConfig
// is known as treeGrassConfig.
void SceneTreeGrassTile::Describe(TypeTable<SceneTreeGrassTile>& type) {
    type.Name("SceneTreeGrassTile")
        .Field<&SceneTreeGrassTile::tileName>("tileName")
        .Field<&SceneTreeGrassTile::x>("x")
        .Field<&SceneTreeGrassTile::z>("z")
        .Field<&SceneTreeGrassTile::id>("id")
        .Field<&SceneTreeGrassTile::_treeGrassConfig>("treeGrassConfig");
}

void SceneTreeGrassLod::Describe(TypeTable<SceneTreeGrassLod>& type) {
    type.Name("SceneTreeGrassLod").Field<&SceneTreeGrassLod::lods>("lods");
}

// A tag has no fields, so its name is all there is to register.
void SceneTreeGrassSmallTag::Describe(TypeTable<SceneTreeGrassSmallTag>& type) { type.Name("SceneTreeGrassSmallTag"); }

void SceneTreeGrassBigTag::Describe(TypeTable<SceneTreeGrassBigTag>& type) { type.Name("SceneTreeGrassBigTag"); }

}  // namespace marchland
