/*
 * Registers the tag component and its one string field with the type table.
 */
#include "rendering/effects/terrain_tag.h"

#include "platform/scene/type_table.h"

namespace marchland {

void TerrainTag::Describe(TypeTable<TerrainTag>& type) {
    type.Name("TerrainTag").Field<&TerrainTag::_terrainTag>("_terrainTag");
}

}  // namespace marchland
