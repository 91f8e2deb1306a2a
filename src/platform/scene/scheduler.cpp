/*
 * Keeps the lists of what components want done and works through them when asked. Join() queues a
 * component for its start or lists it for its ticks, and RunStarts() leads from the one to the
 * other. Callbacks may change the lists under way, so the walks over ticks, timed calls and
 * routines go by index up to a count taken beforehand.
 */
#include "platform/scene/scheduler.h"

#include "platform/base/console.h"
#include "platform/scene/clock.h"
#include "platform/scene/routine_run.h"

namespace marchland {

void Scheduler::Join(Component& component) {
    // A component that started earlier goes straight back to its ticks, so OnStart() is not run
    // again.
    if (component._started) {
        ListForTicks(component);
    } else if (!std::exchange(component._startQueued, true)) {
        _toStart.emplace_back(&component);
    }
}

void Scheduler::ListForTicks(Component& component) {
    for (int tick = 0; tick < Component::TICK_COUNT; ++tick) {
        if (!component._wantsTick[tick]) continue;
        component._tickSlots[tick] = static_cast<std::uint32_t>(_ticks[tick].components.size());
        _ticks[tick].components.push_back(&component);
    }
}

void Scheduler::Leave(Component& component) {
    for (int tick = 0; tick < Component::TICK_COUNT; ++tick) Leave(component, static_cast<Component::Tick>(tick));
}

void Scheduler::Leave(Component& component, Component::Tick tick) {
    const std::uint32_t slot = std::exchange(component._tickSlots[tick], Component::NOT_LISTED);
    if (slot == Component::NOT_LISTED) return;
    // Erasing here would shift the later components, and their slots and the index of a walk under
    // way would be wrong.
    _ticks[tick].components[slot] = nullptr;
    _ticks[tick].hasHoles = true;
}

void Scheduler::RunStarts() {
    for (std::size_t i = 0; i < _toStart.size(); ++i) {
        Component* component = _toStart[i].Get();
        if (!component) continue;
        // Cleared before the check below, so that a component that stopped running ahead of its
        // start can be queued again.
        component->_startQueued = false;
        if (!component->_running) continue;
        component->_started = true;
        ListForTicks(*component);
        Guarded([&] { component->OnStart(); });
    }
    _toStart.clear();
}

void Scheduler::Walk(Component::Tick tick, void (Component::*callback)()) {
    std::vector<Component*>& components = _ticks[tick].components;
    if (std::exchange(_ticks[tick].hasHoles, false)) {
        std::erase(components, nullptr);
        for (std::uint32_t slot = 0; slot < components.size(); ++slot) components[slot]->_tickSlots[tick] = slot;
    }
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        if (Component* component = components[i]) Guarded([&] { (component->*callback)(); });
    }
}

void Scheduler::RunTimedCalls() {
    const auto isOver = [](const TimedCall& timed) {
        return !timed.owner || timed.owner->_timedCallEpoch != timed.epoch;
    };
    const Clock& clock = Service<Clock>();
    for (std::size_t i = 0, count = _timedCalls.size(); i < count; ++i) {
        TimedCall& timed = _timedCalls[i];
        if (!clock.HasReached(timed.due) || isOver(timed)) continue;
        if (timed.interval) {
            // Missed intervals are not made up one by one. A call due at 10 with an interval of
            // 0.5 is next due at 10.5 when it runs at 10.2, but at 12 when it runs at 12.
            timed.due = std::max(timed.due + *timed.interval, clock.Time());
        } else {
            // Without an owner the call counts as over, and the sweep at the end removes it.
            timed.owner = nullptr;
        }
        Guarded(timed.call);
    }
    std::erase_if(_timedCalls, isOver);
}

void Scheduler::ResumeRoutines(bool atEndOfFrame) {
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        // The run lives behind a shared pointer, so this reference holds even if the step adds a
        // routine and the vector grows.
        RoutineRun& run = *_routines[i];
        if (run.IsDue(atEndOfFrame)) run.Step();
    }
    std::erase_if(_routines, [](const auto& run) { return run->ended; });
}

void Scheduler::RunDestruction() {
    // The size is read anew each round, so an object doomed by a destruction goes in this same
    // run.
    for (std::size_t i = 0; i < _doomed.size(); ++i) {
        if (Object* object = _doomed[i].Get()) object->DestroyNow();
    }
    _doomed.clear();
}

}  // namespace marchland
