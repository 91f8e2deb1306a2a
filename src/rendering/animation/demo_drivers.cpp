/*
 * Drives BaseAnimation players by random draws. AnimationController draws once at its start, while
 * the other drivers act again on a repeating timer. AnimationController3 also ties a navigation
 * agent to the event timers: move() sends it off walking, and OnFrame() sees it arrive and lets it
 * stand. `animation` must be set before the start, as only AnimationController4 skips empty
 * handles.
 */
#include "rendering/animation/demo_drivers.h"

#include "platform/base/console.h"
#include "platform/base/service.h"
#include "platform/math/random.h"
#include "platform/navigation/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "rendering/animation/animator_event.h"
#include "rendering/animation/base_animation.h"

namespace marchland {
namespace {

constexpr float FIRST_CHANGE = 0.1f;
constexpr float EVENT_TIME = 0.5f;
constexpr float ROAMING_RANGE = 5;
// The square of 0.1, so that the distance needs no root.
constexpr float ARRIVED_DISTANCE_SQUARED = 0.01f;

float Roll() { return Service<Random>().Value(); }

}  // namespace

void AnimationController::Describe(TypeTable<AnimationController>& type) {
    type.Name("AnimationController").Field<&AnimationController::animation>("animation");
}

void AnimationController::OnStart() {
    const char* clip = Roll() > 0.5f ? "stand" : "walk";
    // A second draw, so the phase does not depend on the clip chosen: up to a second into it.
    animation->changeAnimation(clip, Roll(), false);
}

void ClipShuffler::Describe(TypeTable<ClipShuffler>& type) {
    type.Name("ClipShuffler").Field<&ClipShuffler::animation>("animation").Field<&ClipShuffler::isBlend>("isBlend");
}

void ClipShuffler::OnStart() {
    CallEvery(FIRST_CHANGE, 3, [this] { changeAnimation(); });
}

void ClipShuffler::changeAnimation() { animation->changeAnimation(ClipFor(Roll()), 0, isBlend); }

void AnimationController1::Describe(TypeTable<AnimationController1>& type) {
    type.Name("AnimationController1").Base<ClipShuffler>();
}

void AnimationController2::Describe(TypeTable<AnimationController2>& type) {
    type.Name("AnimationController2").Base<ClipShuffler>();
}

void AnimationController3::Describe(TypeTable<AnimationController3>& type) {
    type.Name("AnimationController3")
        .Field<&AnimationController3::animation>("animation")
        .Field<&AnimationController3::isBlend>("isBlend");
}

void AnimationController3::OnStart() {
    animation->changeAnimation("stand", 0, true);
    // Both handles are needed by move(), so they are fetched before the timer is set up.
    e = &GetSceneObject().RequireComponent<AnimatorEvent>();
    agent = &GetSceneObject().RequireComponent<NavAgent>();
    // The keys are the clip names, since Begin() passes the clip's name to startAnimator().
    e->addEvent(EVENT_TIME, "stand", standing);
    e->addEvent(EVENT_TIME, "walk", walking);
    CallEvery(FIRST_CHANGE, 5, [this] { move(); });
}

void AnimationController3::standing(const std::string& key) { Console::Info("stand event:" + key); }
void AnimationController3::walking(const std::string& key) { Console::Info("walk event:" + key); }

void AnimationController3::move() {
    const float x = Service<Random>().Range(-ROAMING_RANGE, ROAMING_RANGE);
    const float z = Service<Random>().Range(-ROAMING_RANGE, ROAMING_RANGE);
    // Arrival set this, and OnFrame() does nothing until it is cleared.
    agent->isStopped = false;
    // The point lies around the world's origin, not around the object, at the object's present
    // height.
    agent->SetDestination({x, GetTransform().Position().y, z});
    Begin("walk");
}

void AnimationController3::OnFrame() {
    if (!agent || agent->isStopped) return;
    const Vector3 way = agent->Destination() - GetTransform().Position();
    // Height does not count. An agent 0.06 away on both axes has arrived (0.0072), one 0.08 away
    // has not (0.0128).
    if (way.x * way.x + way.z * way.z >= ARRIVED_DISTANCE_SQUARED) return;
    // This also makes the next frames return early, so standing begins once for each arrival.
    agent->isStopped = true;
    Begin("stand");
}

void AnimationController3::Begin(const std::string& clip) {
    animation->changeAnimation(clip, 0, true);
    // Without the override, a key that already runs keeps its timer.
    e->startAnimator(clip, false);
}

void AnimationController4::Describe(TypeTable<AnimationController4>& type) {
    type.Name("AnimationController4").Field<&AnimationController4::animation>("animation");
}

void AnimationController4::OnStart() {
    CallEvery(0, 4, [this] { change(); });
}

void AnimationController4::change() {
    // Drawn once before the loop, so that the whole group plays the same clip.
    const char* clip = Roll() > 0.5f ? "attack" : "idle";
    for (const Handle<BaseAnimation>& player : animation) {
        if (player) player->changeAnimation(clip, 0, false);
    }
}

}  // namespace marchland
