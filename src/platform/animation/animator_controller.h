#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace marchland {

class Animator;

/// Code that a state carries. Every animator of the controller shares it.
class StateBehaviour : public Asset {
public:
    /// The animator is already in its next state.
    virtual void OnStateExit(Animator& animator) = 0;
};

/// A state machine for animators, written in a document. Its first state is the one they start in.
class AnimatorController : public Asset {
public:
    struct Parameter {
        static void Describe(TypeTable<Parameter>& type);

        std::string name;
        int value = 0;
    };

    /// Taken when all that it asks for holds.
    struct Transition {
        static void Describe(TypeTable<Transition>& type);

        std::string to;
        /// This parameter has the value `equals`. Empty to ask for none.
        std::string parameter;
        int equals = 0;
        /// The state's clip has been played through.
        bool atEnd = false;
    };

    struct State {
        static void Describe(TypeTable<State>& type);

        std::string name;
        /// May be none.
        Handle<AnimationClip> clip;
        /// The first that holds is taken.
        std::vector<Transition> transitions;
        std::vector<Handle<StateBehaviour>> behaviours;
    };

    static void Describe(TypeTable<AnimatorController>& type);

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    std::optional<std::size_t> FindState(std::string_view stateName) const;
    /// The clips that its states play, each once, in the order of the states.
    std::vector<AnimationClip*> Clips() const;

protected:
    std::vector<Parameter> _parameters;
    std::vector<State> _states;

private:
    void CheckNames();
};

/// A layer over a controller: the same machine, with other clips in the place of some. The controller beneath, which
/// may be a layer itself, is taken as it is at that moment and never changed.
class AnimatorOverride final : public AnimatorController {
public:
    static void Describe(TypeTable<AnimatorOverride>& type);

    AnimatorOverride() = default;
    explicit AnimatorOverride(AnimatorController& base);

    /// The states that play a clip of that name in the controller beneath play `clip` here.
    void Replace(std::string_view clipName, AnimationClip& clip);

private:
    struct Replacement {
        static void Describe(TypeTable<Replacement>& type);

        std::string name;
        Handle<AnimationClip> clip;
    };

    void Cover(const AnimatorController& base);
    void Finish();

    /// By state.
    std::vector<Handle<AnimationClip>> _clipsBeneath;
    // What a document says.
    Handle<AnimatorController> _base;
    std::vector<Replacement> _replacements;
};

}  // namespace marchland
