/*
 * Builds armies of 2,000 and 20,000 animated units and times their frames with the draw calls
 * dropped, so that what counts is the work done before the driver. An army is set up, loaded and
 * run for a few frames in its constructor; Measure then takes the time of the quickest round and
 * the allocations of all rounds. The larger army's frame is compared with ten frames of the
 * smaller.
 */
#include <ctime>

#include <benchmark/benchmark.h>

#include "core/bundles/ab_test.h"
#include "platform/base/files.h"
#include "platform/device/screen.h"
#include "rendering/animation/animation_control.h"
#include "rendering/animation/animation_event_recv.h"
#include "support/allocations.h"
#include "support/drawing_test.h"
#include "support/driver.h"
#include "support/locations.h"

namespace marchland {
namespace {

struct FrameCost {
    // Starts above the frame times expected, since Measure only lowers it.
    double seconds = 1;
    std::int64_t allocations = 0;
    std::int64_t drawCalls = 0;
};

/// Units of the sample's shader, all in view. Each plays one of two clips, at one of several phases, and one of the
/// clips has an event.
class Army : public ABTest {
public:
    explicit Army(int size) {
        WriteBundle(folder.Path(), "objs/things/low_anmcfg.ab", {{"unit.txt", "a_b_idle|0|1|True\na_b_walk|1|2|True"}});
        InitBundles();
        Service<Screen>() = {64, 64};
        AddPixelCamera();
        const auto material = MaterialOf(ReadFile(SourcePath("sample/game/objs/things/figures/figure.shader")));
        for (int i = 0; i < size; ++i) {
            AddUnit(*material).ChangeAnimation(i % 2 == 0 ? "idle" : "walk");
            if (i % 500 == 0) RunLoads();
        }
        Service<Pipeline>().StartDrawing();
        // These frames come before the count, so that what only the first frames do is left out.
        RunFrames(5);
    }

    /// The time is that of the quickest of several rounds.
    FrameCost Measure() {
        constexpr int FRAMES = 20;
        FrameCost cost;
        const std::int64_t allocationsBefore = AllocationCount();
        for (int round = 0; round < 15; ++round) {
            const std::clock_t start = std::clock();
            RunFrames(FRAMES);
            cost.seconds = std::min(cost.seconds, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / FRAMES);
        }
        // This covers all 300 frames, 15 rounds of 20, so a single allocation in any of them
        // shows.
        cost.allocations = AllocationCount() - allocationsBefore;
        cost.drawCalls = Graphics::Counters().drawCalls;
        return cost;
    }

private:
    void TestBody() override {}

    static AnimationControl& AddUnit(Material& material) {
        SceneObject& unit = AddQuad({30, 30, 1, 1}, material).GetSceneObject();
        // The object is inactive until animationCfg is set, so the control is not active without
        // its configuration.
        unit.SetActive(false);
        unit.AddComponent<AnimationEventRecv>().AddEvent("walk", "step", 0.5f, 1);
        auto& control = unit.AddComponent<AnimationControl>();
        control.animationCfg = "unit.txt";
        unit.SetActive(true);
        return control;
    }
};

void PlayingUnits(benchmark::State& state) {
    const WithoutDrawCalls dropped;
    for ([[maybe_unused]] auto iteration : state) {
        // The army is a temporary, gone at the end of the statement, so the two are not alive
        // together.
        const FrameCost small = Army(2'000).Measure();
        const FrameCost large = Army(20'000).Measure();
        state.SetIterationTime(small.seconds);
        state.counters["ms_for_20000"] = large.seconds * 1000;
        // With 1 ms for 2,000 units and 12 ms for 20,000 this gives 1.2.
        state.counters["ratio"] = large.seconds / (10 * small.seconds);
        state.counters["allocations"] = static_cast<double>(small.allocations + large.allocations);
        state.counters["draw_calls"] = static_cast<double>(std::max(small.drawCalls, large.drawCalls));
    }
    state.SetLabel("20,000 at most 1.5 x ten frames of 2,000, with no allocation");
}

BENCHMARK(PlayingUnits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace marchland
