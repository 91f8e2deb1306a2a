/*
 * Defines the layer names in list order, so a name's place settles its number: "World" gets 8,
 * "City" 9, and so on.
 */
#include "core/services/game_layers.h"

#include "platform/base/service.h"
#include "platform/scene/layers.h"

namespace marchland {

void DefineGameLayers() {
    for (const char* name :
         {"World", "City", "Fight", "Battle", "VUI", "Hidden VUI", "CityFogMask", "WorldLine", "WorldRect", "NoShow",
          "SingleBattleTouchable", "StaticShadowMapCaster", "CameraDragLayer"}) {
        Service<Layers>().Define(name);
    }
}

}  // namespace marchland
