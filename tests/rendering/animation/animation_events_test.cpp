/*
 * Runs frames of chosen lengths against a receiver of clip events and compares what its callbacks
 * append to one shared string. A dot closes each frame, so the string shows both the order of the
 * events and the frame in which they fired. The first test feeds the receiver's own clock, the
 * second changes the receiver from inside a callback, and the third lets an animator supply the
 * events.
 */
#include "platform/animation/animator.h"
#include "platform/animation/animator_types.h"
#include "platform/scene/scene_object.h"
#include "rendering/animation/animation_event_recv.h"
#include "rendering/animation/animation_types.h"
#include "support/bundle_files.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using Receiver = AnimationEventRecv&;

class AnimationEvents : public EngineTest {
protected:
    // Both callbacks append to the same string, so names and numbers appear in the order in which
    // they fired.
    AnimationEventRecv& Listen(SceneObject& object) {
        auto& receiver = object.AddComponent<AnimationEventRecv>();
        receiver.SetLuaCallback([this](const std::string& name) { heard += name; });
        receiver.SetLuaIntCallback([this](int id) { heard += std::to_string(id); });
        return receiver;
    }
    /// It plays the clip "hit" of 2 seconds, which has the event "a" at 0.5.
    AnimationEventRecv& NewReceiver() {
        AnimationEventRecv& receiver = Listen(SceneObject::New("Unit"));
        receiver.AddEvent("hit", "a", 0.5f);
        receiver.SetMaxAnimationTime("hit", 2);
        return receiver;
    }
    /// What fires in each frame, followed by a dot.
    std::string Steps(const std::vector<float>& frames) {
        // Drops what fired while a case was being prepared, such as the "a" of an earlier
        // one-second frame.
        heard.clear();
        for (const float seconds : frames) {
            RunFrames(1, seconds);
            heard += '.';
        }
        return heard;
    }

    std::string heard;
};

TEST_F(AnimationEvents, FollowTheirOwnClock) {
    const auto nothing = [](Receiver) {};
    // Missed passes are made up one per frame. A step of 5 seconds lies past 0.5 in three passes,
    // so "a" fires in that frame and in the next two. After 10 seconds "a" has fired once and owes
    // four, while the late "b" owes all five, which gives four times "ab" and then a single "b".
    const struct {
        const char* name;
        float playedBefore;
        std::function<void(Receiver)> change;
        std::vector<float> frames;
        const char* fired;
    } cases[] = {
        {"once a pass, and only past its time", 0, nothing, {0.5f, 0.25f, 1.75f, 0.25f, 1}, ".a..a.."},
        {"a long step is caught up with", 0, nothing, {5, 0, 0, 0, 1.5f, 0.25f}, "a.a.a...a."},
        {"so is an event added late",
         10,
         [](Receiver r) { r.AddEvent("hit", "b", 0.5f); },
         {0, 0, 0, 0, 0, 0, 1},
         "ab.ab.ab.ab.b..ab."},
        {"the same clip goes on", 1, [](Receiver r) { r.SetMaxAnimationTime("hit", 2); }, {1, 1}, ".a."},
        {"coming back restarts",
         1,
         [](Receiver r) { r.SetMaxAnimationTime("rest", 1), r.SetMaxAnimationTime("hit", 2); },
         {0.25f, 0.5f},
         ".a."},
        {"a clip without events keeps the clock",
         1,
         [](Receiver r) { r.SetMaxAnimationTime("rest", 4), r.AddEvent("rest", "b", 1.25f); },
         {0.25f, 0.25f},
         ".b."},
        {"in the order added, not of time", 0, [](Receiver r) { r.AddEvent("hit", "b", 0.1f, 7); }, {1}, "a7."},
        {"the first of a name holds", 0, [](Receiver r) { r.AddEvent("hit", "a", 0.1f); }, {0.25f, 0.5f}, ".a."},
        {"a number without its callback",
         0,
         [](Receiver r) { r.AddEvent("hit", "b", 0, 7), r.SetLuaIntCallback(nullptr); },
         {0.25f},
         "."},
        {"speed 0", 0, [](Receiver r) { r.SetSpeed(0); }, {5}, "."},
        {"speed 4", 0, [](Receiver r) { r.SetSpeed(4); }, {0.25f, 0.5f}, "a.a."},
        {"length 0", 0, [](Receiver r) { r.SetMaxAnimationTime("hit", 0); }, {1, 0, 0}, "a.a.a."},
    };
    for (const auto& each : cases) {
        AnimationEventRecv& receiver = NewReceiver();
        RunFrames(1, each.playedBefore);
        each.change(receiver);
        EXPECT_EQ(Steps(each.frames), each.fired) << each.name;
        // Without this the receiver would go on adding its events to the string during the next
        // case.
        receiver.GetSceneObject().DestroyNow();
    }
}

TEST_F(AnimationEvents, ACallbackMayChangeAnything) {
    // Forty additions from inside the callback would upset a loop that relies on its list staying
    // put. The new event at time 0 is due at once, yet its 8 is expected only in the following
    // frame.
    const auto addMany = [](Receiver r) {
        for (int i = 0; i < 40; ++i) r.AddEvent("hit", fmt::format("late{}", i), i == 0 ? 0 : 99, 8);
    };
    // After the clearing, "b" must not fire in the same frame, not even through the number
    // callback that is set anew.
    const auto startOver = [this](Receiver r) {
        r.ClearInit();
        r.SetLuaIntCallback([this](int) { heard += "stale"; });
    };
    const std::pair<std::function<void(Receiver)>, const char*> cases[] = {
        {addMany, "a7.8."}, {startOver, "a.."}, {[](Receiver r) { r.GetSceneObject().DestroyNow(); }, "a.."}};
    for (const auto& each : cases) {
        AnimationEventRecv& receiver = NewReceiver();
        receiver.AddEvent("hit", "b", 0.5f, 7);
        receiver.SetLuaCallback([&](const std::string& name) {
            // The change comes before the append, so the running callback and the name must stay
            // usable even when the receiver has just been destroyed.
            each.first(receiver);
            heard += name;
        });
        // The handle turns null when the callback destroys the unit, which keeps the clean-up
        // below from using a dead reference.
        const Handle<SceneObject> unit = &receiver.GetSceneObject();
        EXPECT_EQ(Steps({1, 0}), each.second);
        if (unit) unit->DestroyNow();
    }
}

// Only events whose function is "AnimationEvent" are relayed, a number to one callback and a text
// to the other, so 5 is not heard. State starts at 2, which matches the first behaviour and
// becomes 1, the target when none is given. The second behaviour waits for 5, so its 9 is not
// written.
TEST_F(AnimationEvents, AnAnimatorsEventsAreRelayedAndItsStateIsReset) {
    RegisterAnimatorTypes();
    RegisterAnimationTypes();
    const auto bundle = MakeBundle("models.ab", {{"knight.asset", R"({"type": "AnimatorController",
        "parameters": [{"name": "State", "value": 2}],
        "states": [
          {"name": "Strike", "transitions": [{"to": "Idle", "atEnd": true}],
           "behaviours": [{"type": "BackToIdleState", "state": 2}, {"type": "BackToIdleState", "state": 5, "targetState": 9}],
           "clip": {"type": "AnimationClip", "length": 1, "events": [
             {"time": 0.1, "function": "AnimationEvent", "argument": 4},
             {"time": 0.2, "function": "Other", "argument": 5},
             {"time": 0.3, "function": "AnimationEvent", "argument": "swish"}]}},
          {"name": "Idle"}]})"}});
    auto& animator = Listen(SceneObject::New("Unit")).GetSceneObject().AddComponent<Animator>();
    animator.SetController(dynamic_cast<AnimatorController*>(bundle->LoadAsset("knight.asset")));
    EXPECT_EQ(Steps({0.5f, 0.5f, 0.5f}), "4swish...");
    EXPECT_EQ(animator.GetInteger("State"), 1);
}

}  // namespace
}  // namespace marchland
