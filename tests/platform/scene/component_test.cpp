/*
 * Drives components through simulated frames and compares what they recorded with the exact order
 * or frame number expected. A probe component appends the name of each callback to a log and can
 * run an action from inside one of them, which lets the tests destroy objects or fail at awkward
 * moments. Timed calls and routines are checked the same way, by noting the clock's frame count
 * whenever they run.
 */
#include "platform/scene/clock.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down its callbacks, and does what the test asks for in one of them.
struct Probe : Component {
    void Note(const std::string& callback) {
        *log += callback + " ";
        // This stays the last statement, because the action may destroy the probe. An empty name
        // matches no callback.
        if (callback == when) act();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // Shared, so that a test holding a copy can still read the log after the probe is gone.
    std::shared_ptr<std::string> log = std::make_shared<std::string>();
    std::string when;
    std::function<void()> act;
};

class Components : public EngineTest {
protected:
    Probe& InactiveProbe(Transform* parent = nullptr) {
        SceneObject& object = SceneObject::New("probe", parent);
        object.SetActive(false);
        return object.AddComponent<Probe>();
    }
    Probe& ActiveProbe() { return SceneObject::New("probe").AddComponent<Probe>(); }
};

TEST_F(Components, GoThroughTheirLifeInOrder) {
    Probe& probe = InactiveProbe();
    const auto log = probe.log;
    RunFrames();
    EXPECT_EQ(*log, "");

    probe.GetSceneObject().SetActive(true);
    // A frame of 0.04 seconds is long enough for two physics steps, while the two of 0.01 at the
    // end add none.
    RunFrames(1, 0.04f);
    probe.SetEnabled(false);
    RunFrames();
    probe.SetEnabled(true);
    // Destruction is deferred: the probe still gets its frame and late callbacks before it is
    // disabled and destroyed.
    probe.GetSceneObject().Destroy();
    RunFrames(2, 0.01f);
    EXPECT_EQ(*log, "create enable start physics physics frame late disable enable frame late disable destroy ");
}

TEST_F(Components, MayDestroyTheirObjectOrItsParentInAnyCallback) {
    for (const char* when : {"create", "enable", "start", "frame", "late", "disable", "destroy"}) {
        for (const bool parentToo : {false, true}) {
            const Handle<SceneObject> parent = &SceneObject::New("parent");
            const Handle<Probe> probe = &InactiveProbe(&parent->GetTransform());
            const Handle<SceneObject> object = &probe->GetSceneObject();
            const auto log = probe->log;
            probe->when = when;
            probe->act = [&] { (parentToo ? parent : object)->DestroyNow(); };
            object->SetActive(true);
            RunFrames();
            // The disable and destroy cases come here with the object alive, since those callbacks
            // run only once something ends it.
            if (object) object->Destroy();
            RunFrames();

            EXPECT_FALSE(probe) << when;
            EXPECT_EQ(!parent, parentToo) << when;
            // The first "destroy " has to be the last 8 characters, so the callback ran once and
            // nothing followed it. A probe destroyed while being created is never enabled and so
            // must not be disabled either.
            EXPECT_EQ(log->find("destroy "), log->size() - 8) << *log;
            EXPECT_EQ(log->find("enable") == std::string::npos, log->find("disable") == std::string::npos) << *log;
        }
    }
}

TEST_F(Components, AFailingCallbackLeavesTheFrameGoing) {
    Probe& failing = ActiveProbe();
    failing.when = "frame";
    failing.act = [] { Fail("broken"); };
    Probe& next = ActiveProbe();
    RunFrames();
    EXPECT_THAT(console.TakeErrors(), ElementsAre("broken"));
    EXPECT_THAT(*next.log, testing::EndsWith("frame late "));
}

TEST_F(Components, TimedCallsFollowGameTimeEvenWhileInactive) {
    Probe& probe = InactiveProbe();
    std::vector<int> once, repeated;
    const auto frame = [] { return static_cast<int>(Service<Clock>().FrameCount()); };
    probe.CallAfter(1, [&] { once.push_back(frame()); });
    probe.CallEvery(0.2f, 0.6f, [&] {
        repeated.push_back(frame());
        if (repeated.size() == 3) probe.CancelTimedCalls();
    });
    // Each frame of 0.1 seconds now advances game time by 0.2. One second is therefore reached in
    // frame 5, and the repeated call comes in frame 1 and then every 0.6 / 0.2 = 3 frames, until
    // it cancels itself during its third run.
    Service<Clock>().SetTimeScale(2);
    RunFrames(20, 0.1f);
    EXPECT_THAT(once, ElementsAre(5));
    EXPECT_THAT(repeated, ElementsAre(1, 4, 7));
}

using Frames = std::vector<std::int64_t>;

Routine WaitThenFail(Frames* frames) {
    co_await Seconds(0.3f);
    frames->push_back(Service<Clock>().FrameCount());
    Fail("inner failed");
}

Routine WaitInEveryWay(Frames* frames) {
    const Clock& clock = Service<Clock>();
    frames->push_back(clock.FrameCount());
    co_await NextFrame();
    frames->push_back(clock.FrameCount());
    co_await EndOfFrame();
    frames->push_back(clock.FrameCount());
    co_await WaitThenFail(frames);
    // Not reached, because the failure of the awaited routine is rethrown at the co_await above.
    frames->push_back(-1);
}

TEST_F(Components, RoutinesWaitAndPassFailuresOutwards) {
    Frames frames;
    ActiveProbe().StartRoutine(WaitInEveryWay(&frames));
    RunFrames(10, 0.1f);
    // The routine runs at once up to its first wait, in frame 0. The end of frame 1 is still frame
    // 1, and 0.3 seconds later it is frame 4.
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 4));
    EXPECT_THAT(console.TakeErrors(), ElementsAre("inner failed"));
}

// The unnamed pointer lives in the routine's own storage, so its use count tells when that has
// been freed.
Routine Repeat(std::function<void()> step, std::shared_ptr<int>) {
    for (;; co_await NextFrame()) step();
}

TEST_F(Components, RoutinesEndFromInsideOrOutsideAndFreeTheirLocals) {
    const std::function<void(Probe&)> endings[] = {
        [](Probe& probe) { probe.StopRoutines("counting"); },
        [](Probe& probe) { probe.GetSceneObject().SetActive(false); },
        [](Probe& probe) { probe.DestroyNow(); },
    };
    for (const auto& end : endings) {
        for (const bool fromInside : {false, true}) {
            Probe& probe = ActiveProbe();
            const auto local = std::make_shared<int>();
            int steps = 0;
            // Routines depend on the object being active, not on the component being enabled, so
            // this one must still run.
            probe.SetEnabled(false);
            // The first step is taken right here and the second in the next frame, where the
            // ending comes either from within the step or just after the frame.
            probe.StartRoutine(Repeat([&] { ++steps == 2 && fromInside ? end(probe) : void(); }, local), "counting");
            RunFrames();
            if (!fromInside) end(probe);
            EXPECT_EQ(local.use_count(), 1);
            RunFrames(2);
            EXPECT_EQ(steps, 2);
        }
    }
    EXPECT_THAT(FailureOf([&] { InactiveProbe().StartRoutine(Repeat({}, {})); }), testing::HasSubstr("not active"));
}

}  // namespace
}  // namespace marchland
