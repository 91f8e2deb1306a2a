#include "app/game_types.h"

#include "core/services/game_layers.h"
#include "core/services/routine_host.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RegisterGameTypes() {
    DefineGameLayers();
    RegisterType<RoutineHost>();
}

}  // namespace marchland
