/*
 * Runs a timer for each started key and fires the key's event as the timer passes its due times.
 * Events and timers are joined only by the key, so a key without an event just counts, and an
 * event waits until its key is started.
 */
#include "rendering/animation/animator_event.h"

#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/scene/type_table.h"

namespace marchland {

void AnimatorEvent::Describe(TypeTable<AnimatorEvent>& type) { type.Name("AnimatorEvent"); }

void AnimatorEvent::addEvent(float time, const std::string& animatorKey, Callback<const std::string&> func) {
    if (eventObjList.contains(animatorKey)) Fail("the key \"{}\" already has an event", animatorKey);
    eventObjList[animatorKey] = {.time = time, .func = std::move(func)};
}

void AnimatorEvent::startAnimator(const std::string& animatorKey, bool isOverride) {
    // A start withdraws a pending stop, and the timer then goes back to 0 as if the stop had taken
    // place.
    const bool wasStopping = std::erase(removeList, animatorKey) > 0;
    const auto [timer, isNew] = animatorTimeDic.try_emplace(animatorKey, 0.0f);
    if (isNew) keyList.push_back(animatorKey);
    if (isOverride || wasStopping) timer->second = 0;
}

void AnimatorEvent::OnPhysicsStep() {
    RemoveStoppedKeys();
    for (auto& [key, event] : eventObjList) event.isNew = false;
    // Stops are only queued, so the list can grow but not shrink during this walk, and the index
    // stays valid.
    for (std::size_t i = 0, count = keyList.size(); i < count && !IsDestroyed(); ++i) {
        // A copy, as an event's function may move the list.
        Advance(std::string(keyList[i]));
    }
}

void AnimatorEvent::RemoveStoppedKeys() {
    for (const std::string& key : removeList) {
        animatorTimeDic.erase(key);
        std::erase(keyList, key);
    }
    removeList.clear();
}

void AnimatorEvent::Advance(const std::string& key) {
    const float timer = animatorTimeDic.at(key) += Clock::PHYSICS_STEP;
    const auto found = eventObjList.find(key);
    if (found == eventObjList.end()) return;
    AnimatorEventObj& event = found->second;
    // An event with time 0.5 fires past 0.5, 1.5 and 2.5.
    if (event.isNew || !(timer > event.time + static_cast<float>(event.zhengshu))) return;
    ++event.zhengshu;
    event.func(key);
}

}  // namespace marchland
