#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace marchland {

/// Runs a controller's state machine on its object, over game time. Each frame it changes state at most once, then
/// plays the state's clip on. Without a controller it does nothing.
class Animator final : public Component {
public:
    static void Describe(TypeTable<Animator>& type);

    Handle<AnimatorController> Controller() const { return _controller; }
    /// The state and the parameters carry over where the new controller has the same names.
    void SetController(Handle<AnimatorController> controller);

    /// These two are Errors when the controller has no such parameter.
    int GetInteger(const std::string& parameter) const;
    void SetInteger(const std::string& parameter, int value);

    /// Goes to the start of the state in the animator's next step, whatever the transitions say. An Error when there
    /// is no such state.
    void Play(const std::string& state);
    /// Empty without a controller.
    std::string StateName() const;
    /// What the current state plays, or none.
    AnimationClip* Clip() const;

    /// How fast clips play. Below 0 counts as 0.
    float speed = 1;

    /// With the name of the state that was left, after its behaviours.
    Event<const std::string&> stateExited;
    /// After the receivers on the object.
    Event<const ClipEvent&> clipEvent;

private:
    void OnFrame() override;

    const AnimatorController::State* Current() const;
    std::optional<std::size_t> TakeNextState();
    void Enter(std::size_t state);
    void Restart(std::size_t state);
    void Advance(const AnimationClip& clip, float seconds);
    /// Sends the events of this pass up to `until`. False when a listener took the animator off the clip.
    bool SendEvents(const AnimationClip& clip, float until);
    void Send(const ClipEvent& event);

    Handle<AnimatorController> _controller;
    std::map<std::string, int> _parameters;
    std::size_t _state = 0;
    std::optional<std::string> _requestedState;
    /// Into the current pass of the clip.
    float _time = 0;
    /// How far this pass's events have been sent; below 0 before the first.
    float _sentUntil = -1;
    bool _playedThrough = false;
};

}  // namespace marchland
