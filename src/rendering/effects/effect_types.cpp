/*
 * Hands the effect components to RegisterType in a single call; a component added to this group
 * needs its header included here and its class in the list.
 */
#include "rendering/effects/effect_types.h"

#include "platform/scene/type_table.h"
#include "rendering/effects/check_terrain4_layer.h"
#include "rendering/effects/effect_scaler.h"
#include "rendering/effects/look_at_smooth.h"
#include "rendering/effects/look_stare.h"
#include "rendering/effects/screen_blur_effect.h"
#include "rendering/effects/skin_fur_len_fit.h"
#include "rendering/effects/terrain_tag.h"

namespace marchland {

void RegisterEffectTypes() {
    RegisterType<ScreenBlurEffect, EffectScaler, LookAtSmooth, LookStare, SkinFurLenFit, TerrainTag,
                 CheckTerrain4Layer>();
}

}  // namespace marchland
