/*
 * Registers the game's layers and types with the engine, one family after another. Play() and
 * Pack() both call it once their engine exists and before they load or pack content, so the two
 * know the same set of types.
 */
#include "app/game_types.h"

#include "cameras/camera_types.h"
#include "core/http/web_request.h"
#include "core/pool/object_pool_item.h"
#include "core/services/game_layers.h"
#include "core/services/routine_host.h"
#include "core/stats/runtime_stats.h"
#include "platform/animation/animator_types.h"
#include "platform/graphics/graphics.h"
#include "platform/media/media_types.h"
#include "platform/navigation/navigation_types.h"
#include "platform/scene/type_table.h"
#include "platform/ui/stage.h"
#include "rendering/animation/animation_types.h"
#include "rendering/effects/effect_types.h"
#include "rendering/world_map_types.h"

namespace marchland {

void RegisterGameTypes() {
    DefineGameLayers();
    // These four have no family function of their own, so they are registered directly.
    RegisterType<CWebRequest, ObjectPoolItem, RoutineHost, RuntimeStats>();
    RegisterGraphicsTypes();
    RegisterAnimatorTypes();
    RegisterMediaTypes();
    RegisterNavigationTypes();
    ui::RegisterUiTypes();
    RegisterCameraTypes();
    RegisterAnimationTypes();
    RegisterEffectTypes();
    RegisterWorldMapTypes();
}

}  // namespace marchland
