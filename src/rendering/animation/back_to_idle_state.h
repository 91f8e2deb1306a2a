#pragma once

#include "platform/animation/animator_controller.h"

namespace marchland {

/// When its state is left while the animator's parameter "State" is `state`, sets that to `targetState`.
class BackToIdleState final : public StateBehaviour {
public:
    static void Describe(TypeTable<BackToIdleState>& type);

    void OnStateExit(Animator& animator) override;

    int state = 1;
    int targetState = 1;
};

}  // namespace marchland
