/*
 * Hands the animation assets and both components to RegisterType in one call; StateBehaviour,
 * being abstract, is not among them.
 */
#include "platform/animation/animator_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/timeline_player.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RegisterAnimatorTypes() {
    RegisterType<AnimationClip, AnimatorController, AnimatorOverride, Animator, TimelinePlayer>();
}

}  // namespace marchland
