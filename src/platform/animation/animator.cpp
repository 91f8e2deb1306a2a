/*
 * Runs a controller's states over game time. OnFrame first lets TakeNextState and Enter change the
 * state, then Advance moves the time, poses the object and sends the events that were passed.
 * Behaviours and listeners run in the middle of this and may stop the animator or swap its
 * controller, so that is checked again after they return.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float MAX_SPEED = 1e6f;

}  // namespace

void Animator::Describe(TypeTable<Animator>& type) {
    type.Name("Animator")
        .Property<&Animator::Controller, &Animator::SetController>("controller")
        .Field<&Animator::speed>("speed");
}

void Animator::SetController(Handle<AnimatorController> controller) {
    // Looked up before `_controller` is replaced, since Current() reads the old one. On a match
    // only the index changes, and the clip time and the sent events carry on.
    const auto sameState = controller && Current() ? controller->FindState(Current()->name) : std::nullopt;
    _controller = std::move(controller);
    if (sameState) {
        _state = *sameState;
    } else {
        Restart(0);
    }

    // A parameter that is new gets its default value, and one that the new controller lacks is
    // dropped.
    const auto before = std::exchange(_parameters, {});
    if (!_controller) return;
    for (const AnimatorController::Parameter& parameter : _controller->Parameters()) {
        _parameters[parameter.name] = before.contains(parameter.name) ? before.at(parameter.name) : parameter.value;
    }
}

int Animator::GetInteger(const std::string& parameter) const {
    const auto found = _parameters.find(parameter);
    if (found == _parameters.end()) {
        Fail("the animator of \"{}\" has no parameter \"{}\"", GetSceneObject().name, parameter);
    }
    return found->second;
}

void Animator::SetInteger(const std::string& parameter, int value) {
    // GetInteger fails on an unknown name first, so the assignment never adds a parameter.
    if (GetInteger(parameter) != value) _parameters[parameter] = value;
}

void Animator::Play(const std::string& state) {
    if (!_controller || !_controller->FindState(state)) {
        Fail("the animator of \"{}\" has no state \"{}\"", GetSceneObject().name, state);
    }
    // Only noted here, and a later call before the next frame replaces it. The name is looked up
    // again then, as the controller may have changed.
    _requestedState = state;
}

std::string Animator::StateName() const { return Current() ? Current()->name : std::string(); }

AnimationClip* Animator::Clip() const { return Current() ? Current()->clip.Get() : nullptr; }

void Animator::OnFrame() {
    if (!Current()) return;
    if (const auto next = TakeNextState()) Enter(*next);
    if (IsRunning() && Clip()) Advance(*Clip(), DeltaTime() * Clamp(speed, 0, MAX_SPEED));
}

const AnimatorController::State* Animator::Current() const {
    return _controller && _state < _controller->States().size() ? &_controller->States()[_state] : nullptr;
}

// A request goes before the transitions and is used up. In a state without a clip there is nothing
// to play through, so `atEnd` does not hold a transition back.
std::optional<std::size_t> Animator::TakeNextState() {
    if (const auto requested = std::exchange(_requestedState, std::nullopt)) return _controller->FindState(*requested);
    for (const AnimatorController::Transition& transition : Current()->transitions) {
        if (transition.atEnd && Clip() && !_playedThrough) continue;
        if (!transition.parameter.empty() && GetInteger(transition.parameter) != transition.equals) continue;
        return _controller->FindState(transition.to);
    }
    return std::nullopt;
}

void Animator::Enter(std::size_t state) {
    const AnimatorController::State& left = *Current();
    Restart(state);
    // Once the animator no longer runs, the remaining behaviours are passed over, but
    // `stateExited` is still sent.
    for (const Handle<StateBehaviour>& behaviour : left.behaviours) {
        if (behaviour && IsRunning()) Guarded([&] { behaviour->OnStateExit(*this); });
    }
    stateExited.Emit(left.name);
}

void Animator::Restart(std::size_t state) {
    _state = state;
    _time = 0;
    // Below 0, so that an event at time 0 counts as not yet sent.
    _sentUntil = -1;
    _playedThrough = false;
}

// The slack lets a frame that ends a rounding error short of the length count as the end. With a
// looping clip of 2 s, a frame of 0.3 s from 1.9 wraps to 0.2: the events up to 2 go out first,
// then those from 0 to 0.2. Without looping, the time stays at 2.
void Animator::Advance(const AnimationClip& clip, float seconds) {
    const float length = clip.Length();
    const float reached = _time + seconds + Clock::SLACK;
    const bool wraps = clip.Loops() && reached >= length;
    _playedThrough = _playedThrough || reached >= length;
    // Whole passes that one long frame skips send no events.
    _time = wraps ? std::max(std::fmod(reached, length) - Clock::SLACK, 0.0f) : std::min(_time + seconds, length);
    clip.Pose(GetTransform(), _time);

    if (wraps) {
        const bool stillPlaying = SendEvents(clip, length);
        _sentUntil = -1;
        if (!stillPlaying) return;
    }
    SendEvents(clip, _time + Clock::SLACK);
}

bool Animator::SendEvents(const AnimationClip& clip, float until) {
    // Moved on before the listeners run, so that a Restart caused by one of them is not
    // overwritten here.
    const float from = std::exchange(_sentUntil, until);
    for (const ClipEvent& event : clip.Events()) {
        if (event.time <= from || event.time > until) continue;
        Send(event);
        // Play does not end the pass, because it only notes a request; a new controller with
        // another clip does.
        if (!IsRunning() || Clip() != &clip) return false;
    }
    return true;
}

void Animator::Send(const ClipEvent& event) {
    // Walks a copy, as a receiver may change the object's components.
    for (Component* component : std::vector(GetSceneObject().Components())) {
        auto* receiver = dynamic_cast<ClipEventReceiver*>(component);
        if (receiver && !component->IsDestroyed()) Guarded([&] { receiver->OnClipEvent(event); });
    }
    clipEvent.Emit(event);
}

}  // namespace marchland
