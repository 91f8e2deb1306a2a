/*
 * Times an engine frame over 100,000 objects that hold one empty component each, and reports it
 * against a frame over 1,000. Each size gets an engine of its own.
 */
#include <benchmark/benchmark.h>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

struct Marker : Component {};

/// The processor time of the quickest of several rounds of frames, over a scene of that many objects.
double IdleFrameSeconds(int objects) {
    constexpr int FRAMES = 20'000;
    Engine engine;
    for (int i = 0; i < objects; ++i) SceneObject::New("Marker").AddComponent<Marker>();
    double best = 1;
    for (int round = 0; round < 10; ++round) {
        const std::clock_t start = std::clock();
        for (int frame = 0; frame < FRAMES; ++frame) engine.RunFrame(0.02f);
        // One frame may be shorter than a tick of std::clock, so the time of all 20,000 is
        // divided.
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / FRAMES);
    }
    return best;
}

void FrameOf100000IdleObjects(benchmark::State& state) {
    for (auto _ : state) {
        const double reference = IdleFrameSeconds(1'000), seconds = IdleFrameSeconds(100'000);
        state.SetIterationTime(seconds);
        // Were the cost in step with the number of objects, this would come near 100.
        state.counters["ratio"] = seconds / reference;
    }
    state.SetLabel("at most 2 x a frame of 1,000");
}

BENCHMARK(FrameOf100000IdleObjects)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace marchland
