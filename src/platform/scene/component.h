#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/object.h"
#include "platform/scene/routine.h"

namespace marchland {

class SceneObject;
class Transform;
template <class T>
class TypeTable;

/// Names a started routine. It is harmless once that has ended.
using RoutineHandle = std::weak_ptr<RoutineRun>;

/// A piece of behaviour or data on a scene object, which owns it.
///
/// Its scene-set fields and references are filled first. Then it is created (the first time its object is active),
/// enabled, started (before its first frame), called each frame, disabled and destroyed. A callback that throws gets a
/// console exception line, and the frame goes on. A per-frame callback that is not overridden costs nothing.
class Component : public Object {
public:
    Component() { KeepUntilDestroyed(); }

    /// Not to be asked in the constructor.
    SceneObject& GetSceneObject() const { return *_sceneObject; }
    Transform& GetTransform() const;

    /// The component's own switch.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the scene: true from OnEnable() until OnDisable().
    bool IsRunning() const { return _running; }

    /// Takes the component off its object at the end of the frame.
    void Destroy() override;

    /// Runs the routine's first step now and the others as they come due. It ends when the object is deactivated or
    /// the component destroyed, not when the component is disabled. A failure ends it with a console exception line.
    /// An Error while the object is inactive.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    /// A routine that is stopped while it runs goes on to its next wait and ends there.
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutines(std::string_view name);

    /// Calls after `delay` seconds of game time, in this frame at the earliest. Timed calls go on while the component
    /// is disabled or its object inactive, and end with the component.
    void CallAfter(float delay, std::function<void()> call);
    /// The same, and from then on every `interval` seconds, at most once a frame.
    void CallEvery(float delay, float interval, std::function<void()> call);
    void CancelTimedCalls() { ++_timedCallEpoch; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that was created.
    virtual void OnDestroy() {}

    /// For a class that overrides none of OnStart(), OnPhysicsStep(), OnFrame() and OnLateFrame(), in its
    /// constructor: the scheduler then never lists it, which makes switching it on and off cheaper.
    void NeedNoScheduling() {
        _started = true;
        _wantsTick = {};
    }

    void Teardown() override;

private:
    friend class Scene;
    friend class SceneObject;
    friend class Scheduler;

    enum Tick { PHYSICS, FRAME, LATE_FRAME, TICK_COUNT };
    static constexpr std::uint32_t NOT_LISTED = UINT32_MAX;

    /// Every Clock::PHYSICS_STEP seconds of game time.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    /// After every OnFrame(), timed call, routine and tween of the frame.
    virtual void OnLateFrame();

    /// Runs the callbacks that lead to the state the component should be in. Safe to enter again from one of them.
    void Refresh();
    void GiveUp(Tick tick);
    void StopAllRoutines();
    void RunDestroyCallback();

    SceneObject* _sceneObject = nullptr;
    std::vector<RoutineHandle> _routines;
    /// The component's places in the scheduler's lists.
    std::array<std::uint32_t, TICK_COUNT> _tickSlots{NOT_LISTED, NOT_LISTED, NOT_LISTED};
    std::array<bool, TICK_COUNT> _wantsTick{true, true, true};
    std::uint32_t _timedCallEpoch = 0;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _startQueued = false;
    bool _started = false;
    bool _ending = false;
};

}  // namespace marchland
