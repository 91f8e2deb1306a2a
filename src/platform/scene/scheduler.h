#pragma once

#include <deque>
#include <optional>

#include "platform/scene/component.h"

namespace marchland {

/// The lists of what components want done in a frame. A service that only the scene model uses.
/// What joins a list while it is walked waits for the next walk.
class Scheduler {
public:
    struct TimedCall {
        Handle<Component> owner;
        /// The call is cancelled once its owner's epoch is another.
        std::uint32_t epoch = 0;
        double due = 0;
        std::optional<float> interval;
        std::function<void()> call;
    };

    /// Queues a component that has begun to run for its start, or lists it for its ticks.
    void Join(Component& component);
    void Leave(Component& component);
    void Leave(Component& component, Component::Tick tick);
    void Add(TimedCall call) { _timedCalls.push_back(std::move(call)); }
    void Add(std::shared_ptr<RoutineRun> run) { _routines.push_back(std::move(run)); }
    void DestroyAtEndOfFrame(Object& object) { _doomed.emplace_back(&object); }

    /// Also starts the components that these starts bring about.
    void RunStarts();
    void RunPhysicsStep() { Walk(Component::PHYSICS, &Component::OnPhysicsStep); }
    void RunFrameCallbacks() { Walk(Component::FRAME, &Component::OnFrame); }
    void RunLateCallbacks() { Walk(Component::LATE_FRAME, &Component::OnLateFrame); }
    void RunTimedCalls();
    void ResumeRoutines(bool atEndOfFrame);
    void RunDestruction();

private:
    /// A component that leaves makes a hole, which the next walk closes.
    struct TickList {
        std::vector<Component*> components;
        bool hasHoles = false;
    };

    void ListForTicks(Component& component);
    void Walk(Component::Tick tick, void (Component::*callback)());

    std::array<TickList, Component::TICK_COUNT> _ticks;
    std::vector<Handle<Component>> _toStart;
    /// A deque, so that a running call stays where it is when it adds another.
    std::deque<TimedCall> _timedCalls;
    std::vector<std::shared_ptr<RoutineRun>> _routines;
    std::vector<Handle<Object>> _doomed;
};

}  // namespace marchland
