/*
 * Registers a tile record's x, z and id by name in the type table.
 */
#include "rendering/tiles/tile_record.h"

#include "platform/scene/type_table.h"

namespace marchland {

void TileRecord::Describe(TypeTable<TileRecord>& type) {
    type.Name("TileRecord").Field<&TileRecord::x>("x").Field<&TileRecord::z>("z").Field<&TileRecord::id>("id");
}

}  // namespace marchland
