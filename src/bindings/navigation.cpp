/*
 * Registers walkable areas, surfaces and agents with Lua, binding native members directly without
 * adapters. Settings are mostly plain fields, while actions such as baking or choosing a
 * destination are methods.
 */
#include "bindings/families.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"

namespace marchland {

void BindNavigation(lua::Binder& lua) {
    lua.Class<NavArea, Component>("NavArea").Property<&NavArea::Area, &NavArea::SetArea>("area");

    // Assigning these fields runs no code, so baking happens when a script calls Bake().
    lua.Class<NavSurface, Component>("NavSurface")
        .Field<&NavSurface::agentRadius>("agentRadius")
        .Field<&NavSurface::agentHeight>("agentHeight")
        .Field<&NavSurface::maxClimb>("maxClimb")
        .Field<&NavSurface::maxSlope>("maxSlope")
        .Field<&NavSurface::cellSize>("cellSize")
        .Method<&NavSurface::Bake>("Bake");

    // destination is read-only; a script sets a new one through SetDestination.
    lua.Class<NavAgent, Component>("NavAgent")
        .Field<&NavAgent::speed>("speed")
        .Field<&NavAgent::angularSpeed>("angularSpeed")
        .Field<&NavAgent::baseOffset>("baseOffset")
        .Field<&NavAgent::areaMask>("areaMask")
        .Field<&NavAgent::isStopped>("isStopped")
        .Property<&NavAgent::Destination>("destination")
        .Property<&NavAgent::HasPath>("hasPath")
        .Method<&NavAgent::SetDestination>("SetDestination");
}

}  // namespace marchland
