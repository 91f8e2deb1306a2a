/*
 * Registers a tile's shadow record, adding the matrix and the depth texture to what TileRecord
 * describes.
 */
#include "rendering/shadows/static_shadow_config.h"

#include "platform/scene/type_table.h"

namespace marchland {

void StaticShadowConfig::Describe(TypeTable<StaticShadowConfig>& type) {
    type.Name("StaticShadowConfig")
        .Base<TileRecord>()
        .Field<&StaticShadowConfig::mvp>("mvp")
        .Field<&StaticShadowConfig::depthTex>("depthTex");
}

}  // namespace marchland
