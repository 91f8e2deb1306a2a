/*
 * Exposes Persistent to scene data and hands routines to the one host, which RequireInstance makes
 * on demand unless one has been destroyed.
 */
#include "core/services/routine_host.h"

#include "platform/scene/type_table.h"

namespace marchland {

void RoutineHost::Describe(TypeTable<RoutineHost>& type) {
    type.Name("RoutineHost").Field<&RoutineHost::Persistent>("Persistent");
}

void RoutineHost::Run(Routine routine) { RequireInstance().StartRoutine(std::move(routine)); }

}  // namespace marchland
