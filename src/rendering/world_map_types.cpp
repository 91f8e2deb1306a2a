/*
 * Hands the component and record types to the type table in one place, with a call or two for each
 * subject. A type that is to be known by name has to be added to one of these lists.
 */
#include "rendering/world_map_types.h"

#include "platform/scene/type_table.h"
#include "rendering/fog/fog_map_maker.h"
#include "rendering/fog/fog_volumes.h"
#include "rendering/fog/height_fog.h"
#include "rendering/fog/mask_fog.h"
#include "rendering/fog/render_data_manager.h"
#include "rendering/shadows/static_shadow_config.h"
#include "rendering/shadows/static_shadow_manager.h"
#include "rendering/shadows/static_shadow_map_maker.h"
#include "rendering/vegetation/authoring_components.h"
#include "rendering/vegetation/scene_tree_grass_manager.h"

namespace marchland {

void RegisterWorldMapTypes() {
    RegisterType<StaticShadowConfig, StaticShadowManager, StaticShadowMapMaker>();
    RegisterType<FogMapMaker, HeightFogVolume, CityMaskFogVolume, HeightFogRenderFeature, MaskFogRenderFeature,
                 RenderDataManager>();
    // MeshLod and the two TRS structs, which a tile holds by value, describe themselves too but
    // are not listed here.
    RegisterType<SceneTreeGrassManager, SceneTreeGrassTileConfig, SceneTreeGrassLodGroup>();
    RegisterType<SceneTreeGrassTile, SceneTreeGrassLod, SceneTreeGrassSmallTag, SceneTreeGrassBigTag>();
}

}  // namespace marchland
