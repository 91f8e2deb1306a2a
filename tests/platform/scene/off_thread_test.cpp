/*
 * Starts far more slow background jobs than can begin at once, then stops their routines and
 * checks that started work was finished and the rest never ran.
 */
#include "platform/scene/off_thread.h"

#include <atomic>
#include <thread>

#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

struct Counts {
    // Atomic, because workers count while the test's thread reads.
    std::atomic<int> begun = 0;
    std::atomic<int> ended = 0;
};

Routine WorkSlowly(Counts* counts) {
    co_await OffThread([&] {
        ++counts->begun;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++counts->ended;
    });
}

using OffThreadTest = EngineTest;

TEST_F(OffThreadTest, StoppingARoutineWaitsForWorkThatHasBegunAndDropsTheRest) {
    struct Owner final : Component {};
    Owner& owner = SceneObject::New("Owner").AddComponent<Owner>();
    Counts counts;
    std::vector<RoutineHandle> routines;
    for (int i = 0; i < 500; ++i) routines.push_back(owner.StartRoutine(WorkSlowly(&counts)));
    RunUntil([&] { return counts.begun > 0; });

    // Newest first: when a stop has to wait for running work, everything started later is already
    // stopped and cannot begin meanwhile.
    for (; !routines.empty(); routines.pop_back()) owner.StopRoutine(routines.back());
    EXPECT_EQ(counts.ended, counts.begun);
    EXPECT_LT(counts.begun, 500);
}

}  // namespace
}  // namespace marchland
