/*
 * Hands the animation types to the type registry in one call. ClipPlayer and ClipShuffler are not
 * listed themselves: BaseAnimation names the first as its base in its Describe, and
 * AnimationController1 and AnimationController2 name the second.
 */
#include "rendering/animation/animation_types.h"

#include "platform/scene/type_table.h"
#include "rendering/animation/animation_control.h"
#include "rendering/animation/animation_event_recv.h"
#include "rendering/animation/animator_event.h"
#include "rendering/animation/back_to_idle_state.h"
#include "rendering/animation/base_animation.h"
#include "rendering/animation/demo_drivers.h"
#include "rendering/animation/model_markers.h"
#include "rendering/animation/mount_data.h"

namespace marchland {

void RegisterAnimationTypes() {
    RegisterType<AnimationControl, AnimationEventRecv, BackToIdleState, HolderPoint, ForFindPlayer>();
    RegisterType<BaseAnimation, MountData, AnimatorEvent>();
    RegisterType<AnimationController, AnimationController1, AnimationController2, AnimationController3,
                 AnimationController4>();
}

}  // namespace marchland
