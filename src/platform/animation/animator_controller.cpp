/*
 * Describes state machines, checks them once they are read, and layers other clips over them. An
 * override copies the parameters and states of its base in Cover, and Replace then swaps clips in
 * that copy. `_clipsBeneath` runs parallel to `_states` and keeps the base's clips, so names are
 * matched against those and not against earlier replacements.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/scene/type_table.h"

namespace marchland {

void AnimatorController::Parameter::Describe(TypeTable<Parameter>& type) {
    type.Name("Parameter").Field<&Parameter::name>("name").Field<&Parameter::value>("value");
}

void AnimatorController::Transition::Describe(TypeTable<Transition>& type) {
    type.Name("Transition")
        .Field<&Transition::to>("to")
        .Field<&Transition::parameter>("parameter")
        .Field<&Transition::equals>("equals")
        .Field<&Transition::atEnd>("atEnd");
}

void AnimatorController::State::Describe(TypeTable<State>& type) {
    type.Name("State")
        .Field<&State::name>("name")
        .Field<&State::clip>("clip")
        .Field<&State::transitions>("transitions")
        .Field<&State::behaviours>("behaviours");
}

void AnimatorController::Describe(TypeTable<AnimatorController>& type) {
    type.Name("AnimatorController")
        .Field<&AnimatorController::_parameters>("parameters")
        .Field<&AnimatorController::_states>("states")
        .Finish<&AnimatorController::CheckNames>();
}

// Gives the first match, which CheckNames uses to find duplicates.
std::optional<std::size_t> AnimatorController::FindState(std::string_view stateName) const {
    const auto found = std::ranges::find(_states, stateName, &State::name);
    if (found == _states.end()) return std::nullopt;
    return found - _states.begin();
}

std::vector<AnimationClip*> AnimatorController::Clips() const {
    std::vector<AnimationClip*> clips;
    for (const State& state : _states) {
        // States without a clip add nothing.
        if (state.clip && std::ranges::count(clips, state.clip.Get()) == 0) clips.push_back(state.clip.Get());
    }
    return clips;
}

void AnimatorController::CheckNames() {
    if (_states.empty()) Fail("states: there is none");
    for (const State& state : _states) {
        // A second state of the same name finds the first one's address instead of its own: with
        // "a", "b", "a", the third finds index 0 and fails. The lookup cannot come back empty, as
        // the name is from this very list.
        if (&_states[*FindState(state.name)] != &state) Fail("states: two are called \"{}\"", state.name);
        for (const Transition& transition : state.transitions) {
            if (!FindState(transition.to)) Fail("states: \"{}\" leads to no state \"{}\"", state.name, transition.to);
            const std::string& parameter = transition.parameter;
            if (!parameter.empty() && std::ranges::count(_parameters, parameter, &Parameter::name) == 0) {
                Fail("states: \"{}\" asks for no known parameter \"{}\"", state.name, parameter);
            }
        }
    }
}

void AnimatorOverride::Replacement::Describe(TypeTable<Replacement>& type) {
    type.Name("Replacement").Field<&Replacement::name>("name").Field<&Replacement::clip>("clip");
}

// Parameters and states are not fields here, because Finish takes them from the base.
void AnimatorOverride::Describe(TypeTable<AnimatorOverride>& type) {
    type.Name("AnimatorOverride")
        .Field<&AnimatorOverride::_base>("base")
        .Field<&AnimatorOverride::_replacements>("clips")
        .Finish<&AnimatorOverride::Finish>();
}

AnimatorOverride::AnimatorOverride(AnimatorController& base) {
    name = base.name;
    Cover(base);
}

// Replacing "run" with a clip called "walk" does not make that state answer to a later "walk"; a
// second replacement of "run" takes the place of the first. A name that no state plays changes
// nothing.
void AnimatorOverride::Replace(std::string_view clipName, AnimationClip& clip) {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_clipsBeneath[i] && _clipsBeneath[i]->name == clipName) _states[i].clip = &clip;
    }
}

void AnimatorOverride::Cover(const AnimatorController& base) {
    _parameters = base.Parameters();
    _states = base.States();
    // Appends, so it may run only once for an object; otherwise place i would no longer belong to
    // state i.
    for (const State& state : _states) _clipsBeneath.push_back(state.clip);
}

void AnimatorOverride::Finish() {
    if (!_base) Fail("base: there is none");
    // Has to come before the replacements, which work on the copied states.
    Cover(*_base);
    for (const Replacement& replacement : _replacements) {
        if (!replacement.clip) Fail("clips: \"{}\" has no clip", replacement.name);
        // Replace would pass over an unknown name in silence, so a document that has one is
        // refused here. When the base is a layer itself, the names are those of the clips it plays
        // now.
        if (std::ranges::count(_base->Clips(), replacement.name, &AnimationClip::name) == 0) {
            Fail("clips: the base plays no clip \"{}\"", replacement.name);
        }
        Replace(replacement.name, *replacement.clip);
    }
}

}  // namespace marchland
