#include "app/game_types.h"

#include "core/pool/object_pool_item.h"
#include "core/services/game_layers.h"
#include "core/services/routine_host.h"
#include "platform/graphics/graphics.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RegisterGameTypes() {
    DefineGameLayers();
    RegisterType<ObjectPoolItem, RoutineHost>();
    RegisterGraphicsTypes();
    RegisterType<RoutineHost>();
}

}  // namespace marchland
