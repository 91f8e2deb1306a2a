/*
 * Words the duplicate warning outside the template, so that the code is shared by every singleton
 * type.
 */
#include "core/services/scene_singleton.h"

#include <fmt/core.h>

namespace marchland {

void WarnOfDuplicateSingletons(const std::type_info& type) {
    Console::Warning(fmt::format("the scene holds more than one \"{}\": the first is kept and the others are destroyed",
                                 ClassName(type)));
}

}  // namespace marchland
