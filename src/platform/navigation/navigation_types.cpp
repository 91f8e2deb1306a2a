/*
 * Hands the navigation components to RegisterType together, so that callers need none of their
 * headers.
 */
#include "platform/navigation/navigation_types.h"

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RegisterNavigationTypes() { RegisterType<NavSurface, NavArea, NavAgent>(); }

}  // namespace marchland
