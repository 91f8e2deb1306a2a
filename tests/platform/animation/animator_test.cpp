/*
 * Plays animator controllers written as JSON and checks states, poses, events and the wording of
 * errors. Load wraps a controller in a small scene and returns its animator; RunFrames then moves
 * time by set amounts, so expected values can be worked out from the clip. Most tests use GUARD,
 * which loops Idle until State is 2, plays Attack once and goes back.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animator_types.h"
#include "platform/assets/scene_load.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct ResetState final : StateBehaviour {
    static void Describe(TypeTable<ResetState>& type) { type.Name("ResetState"); }
    // Without this State would still be 2 on return, and Idle would lead straight into Attack
    // again.
    void OnStateExit(Animator& animator) override { animator.SetInteger("State", 0); }
};

struct Ear final : Component, ClipEventReceiver {
    // Writes the call as text with its argument, if any: an int 7 gives "Hit #7", a string gives
    // "Say ha", and an event without one is just "In".
    void OnClipEvent(const ClipEvent& event) override {
        std::string call = event.function;
        if (const auto* number = std::get_if<int>(&event.argument.value)) call += fmt::format(" #{}", *number);
        if (const auto* text = std::get_if<std::string>(&event.argument.value)) call += " " + *text;
        calls.push_back(call);
    }
    std::vector<std::string> calls;
};

// Idle lists its events against the order of time, with one at the very end of the loop. The track
// "Lost" names a child that the scene lacks, and must not disturb the track of "Arm".
const std::string GUARD = R"({"type": "AnimatorController", "parameters": [{"name": "State"}], "states": [
    {"name": "Idle", "transitions": [{"to": "Attack", "parameter": "State", "equals": 2}],
     "clip": {"type": "AnimationClip", "name": "idle", "length": 0.4, "loop": true, "events": [
         {"time": 0.4, "function": "Out"}, {"time": 0, "function": "In"}]}},
    {"name": "Attack", "transitions": [{"to": "Idle", "atEnd": true}], "behaviours": [{"type": "ResetState"}],
     "clip": {"type": "AnimationClip", "name": "attack", "length": 1,
         "events": [{"time": 0.3, "function": "Hit", "argument": 7}, {"time": 0.3, "function": "Say", "argument": "ha"}],
         "tracks": [{"path": "Lost", "scale": [{"value": [2, 2, 2]}]}, {"path": "Arm",
             "position": [{"time": 0.2, "value": [0, 0, 0]}, {"time": 0.6, "value": [0, 0, 4]}],
             "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]}]}}]})";

class AnimatorTest : public EngineTest {
protected:
    // Types are registered before Load, as the documents refer to them by name.
    AnimatorTest() {
        RegisterAnimatorTypes();
        RegisterType<ResetState>();
    }

    // The controller's text is inserted as it is, so it must be a JSON object; an override works
    // as well as a plain controller.
    static Animator& Load(const std::string& controller) {
        LoadSceneDocument("yard", R"({"type": "Scene", "objects": [{"name": "Guard", "children": [{"name": "Arm"}],
            "components": [{"type": "Animator", "controller": )" +
                                      controller + "}]}]}");
        return *Service<Scene>().FindFirst<Animator>();
    }
};

TEST_F(AnimatorTest, AParameterLeadsThroughAClipAndItsExitHookLeadsBack) {
    Animator& animator = Load(GUARD);
    const Transform& arm = *animator.GetTransform().Find("Arm");
    std::vector<std::string> left;
    animator.stateExited.Add([&](const std::string& state) { left.push_back(state); });
    RunFrames(3, 0.1f);
    EXPECT_EQ(animator.StateName(), "Idle");

    animator.SetInteger("State", 2);
    // Attack is now at 0.5 s. Between the keys at 0.2 and 0.6 that is three quarters of the way to
    // 4, hence z = 3. Half of the turn by 360 degrees is 180, so the arm faces backwards; a turn
    // by the shortest way would not move it.
    RunFrames(5, 0.1f);
    EXPECT_THAT(arm.LocalPosition(), Near({0, 0, 3}));
    EXPECT_THAT(arm.Forward(), Near({0, 0, -1}));
    // At exactly 1 s the clip is at its end but the state is not yet left, and the position holds
    // its last key.
    RunFrames(5, 0.1f);
    EXPECT_EQ(animator.StateName(), "Attack");
    EXPECT_THAT(arm.LocalPosition(), Near({0, 0, 4}));

    RunFrames(5, 0.1f);
    EXPECT_EQ(animator.GetInteger("State"), 0);
    EXPECT_THAT(left, ElementsAre("Idle", "Attack"));
}

TEST_F(AnimatorTest, SendsEachEventOnceAPass) {
    Animator& animator = Load(GUARD);
    auto& calls = animator.GetSceneObject().AddComponent<Ear>().calls;
    // 0.9 s are two loops of 0.4 s and a bit: In at 0, Out and In at 0.4, then both again at 0.8.
    RunFrames(9, 0.1f);
    // The exchange empties the list, so the next check sees only new calls.
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("In", "Out", "In", "Out", "In"));

    // One frame now spans a vast number of loops. Events must not be sent for each of them, or the
    // frame would hardly end.
    animator.speed = 1e30f;
    RunFrames();
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("Out", "In"));

    animator.speed = 1;
    animator.Play("Attack");
    // 0.2 s stop short of the events at 0.3; the next frames pass them once, in the order listed.
    RunFrames(2, 0.1f);
    EXPECT_THAT(calls, ElementsAre());
    RunFrames(8, 0.1f);
    EXPECT_THAT(calls, ElementsAre("Hit #7", "Say ha"));
}

TEST_F(AnimatorTest, AListenerThatDestroysTheObjectEndsTheEvents) {
    Animator& animator = Load(GUARD);
    int heard = 0;
    animator.clipEvent.Add([&](const ClipEvent&) {
        ++heard;
        // This destroys the animator while it is sending events, so the reference must not be used
        // afterwards. The two long frames hold further events, which must stay unsent.
        animator.GetSceneObject().DestroyNow();
    });
    RunFrames(2, 0.5f);
    EXPECT_EQ(heard, 1);
}

TEST_F(AnimatorTest, AnOverrideInADocumentReplacesAClipByName) {
    // Only the clip called "idle" is swapped. States and transitions still come from the base, so
    // State = 2 leads to the untouched "attack".
    Animator& animator = Load(R"({"type": "AnimatorOverride", "base": )" + GUARD +
                              R"(, "clips": [{"name": "idle", "clip": {"type": "AnimationClip", "name": "doze"}}]})");
    EXPECT_EQ(animator.Clip()->name, "doze");
    animator.SetInteger("State", 2);
    RunFrames();
    EXPECT_EQ(animator.Clip()->name, "attack");
}

TEST_F(AnimatorTest, NamesWhatIsUnknown) {
    // Each pair is the content of the "states" list and a part of the message that loading it must
    // give.
    const std::pair<std::string, const char*> states[] = {
        {"", "there is none"},
        {R"({"name": "A"}, {"name": "A"})", "two are called \"A\""},
        {R"({"name": "A", "transitions": [{"to": "B"}]})", "no state \"B\""},
        {R"({"name": "A", "transitions": [{"to": "A", "parameter": "P"}]})", "parameter \"P\""},
        {R"({"name": "A", "clip": {"type": "AnimationClip", "length": 0}})", "length"},
        {R"({"name": "A", "clip": {"type": "AnimationClip", "events": [{"time": 2}]}})", "outside the clip"},
    };
    for (const auto& bad : states) {
        EXPECT_THAT(FailureOf([&] { Load(R"({"type": "AnimatorController", "states": [)" + bad.first + "]}"); }),
                    HasSubstr(bad.second));
    }
    // With a sound controller, unknown names must still be refused when code passes them in.
    Animator& animator = Load(GUARD);
    EXPECT_THAT(FailureOf([&] { animator.SetInteger("Mood", 1); }), HasSubstr("no parameter \"Mood\""));
    EXPECT_THAT(FailureOf([&] { animator.Play("Flee"); }), HasSubstr("no state \"Flee\""));
}

}  // namespace
}  // namespace marchland
