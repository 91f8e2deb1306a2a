#pragma once

#include "core/services/scene_singleton.h"

namespace marchland {

/// Runs routines on behalf of plain classes. The start scene places one that survives scene loads.
class RoutineHost final : public SceneSingleton<RoutineHost> {
public:
    static void Describe(TypeTable<RoutineHost>& type);

    /// An Error once the host has been destroyed.
    static void Run(Routine routine);
};

}  // namespace marchland
