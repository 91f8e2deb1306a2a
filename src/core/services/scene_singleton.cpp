#include "core/services/scene_singleton.h"

#include <fmt/core.h>

namespace marchland {

void WarnOfDuplicateSingletons(const std::type_info& type) {
    Console::Warning(fmt::format(
        "The scene holds more than one \"{}\". The first one is kept and the others are destroyed.", ClassName(type)));
}

}  // namespace marchland
