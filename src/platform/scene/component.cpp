#include "platform/scene/component.h"

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/scene/routine_run.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"

namespace marchland {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_sceneObject) Refresh();
}

void Component::Destroy() { Service<Scheduler>().DestroyAtEndOfFrame(*this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!routine) Fail("the routine has been started before");
    if (_ending || !_sceneObject->IsActiveInScene()) {
        Fail("cannot start a routine on \"{}\", which is not active", _sceneObject->name);
    }
    if (_routines.size() == _routines.capacity()) std::erase_if(_routines, [](auto& run) { return run.expired(); });
    const auto run = std::make_shared<RoutineRun>(std::move(routine), std::move(name));
    _routines.push_back(run);
    run->Step();
    if (!run->ended) Service<Scheduler>().Add(run);
    return run;
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (const auto run = routine.lock()) run->Stop();
}

void Component::StopRoutines(std::string_view name) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        const auto run = _routines[i].lock();
        if (run && run->name == name) run->Stop();
    }
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& routine : std::exchange(_routines, {})) StopRoutine(routine);
}

void Component::CallAfter(float delay, std::function<void()> call) {
    Service<Scheduler>().Add({this, _timedCallEpoch, Service<Clock>().Time() + delay, std::nullopt, std::move(call)});
}

void Component::CallEvery(float delay, float interval, std::function<void()> call) {
    Service<Scheduler>().Add({this, _timedCallEpoch, Service<Clock>().Time() + delay, interval, std::move(call)});
}

// A component that reaches one of these three does not override it, and need not be called for it again.
void Component::OnPhysicsStep() { GiveUp(PHYSICS); }
void Component::OnFrame() { GiveUp(FRAME); }
void Component::OnLateFrame() { GiveUp(LATE_FRAME); }

void Component::GiveUp(Tick tick) {
    _wantsTick[tick] = false;
    Service<Scheduler>().Leave(*this, tick);
}

void Component::Refresh() {
    const auto isLive = [this] { return !_ending && _sceneObject->IsActiveInScene(); };
    if (isLive() && !std::exchange(_created, true)) Guarded([this] { OnCreate(); });
    if (!isLive()) StopAllRoutines();

    const bool shouldRun = _enabled && isLive();
    if (std::exchange(_running, shouldRun) == shouldRun) return;
    if (shouldRun) {
        Service<Scheduler>().Join(*this);
        Guarded([this] { OnEnable(); });
    } else {
        Service<Scheduler>().Leave(*this);
        Guarded([this] { OnDisable(); });
    }
}

void Component::RunDestroyCallback() {
    if (std::exchange(_ending, true)) return;
    Refresh();
    if (_created) Guarded([this] { OnDestroy(); });
}

void Component::Teardown() {
    if (!_sceneObject) return;
    RunDestroyCallback();
    std::erase(_sceneObject->_components, this);
}

}  // namespace marchland
