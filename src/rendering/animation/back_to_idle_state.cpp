/*
 * Moves the animator on when a state is left, but only while "State" still holds this state's
 * number, so a value set meanwhile for another state survives.
 */
#include "rendering/animation/back_to_idle_state.h"

#include "platform/animation/animator.h"
#include "platform/scene/type_table.h"

namespace marchland {

void BackToIdleState::Describe(TypeTable<BackToIdleState>& type) {
    type.Name("BackToIdleState")
        .Field<&BackToIdleState::state>("state")
        .Field<&BackToIdleState::targetState>("targetState");
}

void BackToIdleState::OnStateExit(Animator& animator) {
    if (animator.GetInteger("State") == state) animator.SetInteger("State", targetState);
}

}  // namespace marchland
