/*
 * Times one engine frame in which a touch drags the city camera, and counts the allocations made
 * in it. The finger jumps between two points, and a hundred untimed frames come first so that
 * first-time allocations are not counted.
 */
#include <benchmark/benchmark.h>

#include "cameras/camera_manager.h"
#include "cameras/city_camera.h"
#include "core/services/game_layers.h"
#include "platform/device/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "support/allocations.h"

namespace marchland {
namespace {

/// A whole frame in which the finger moves, against the map's edge so that the limit has work to do.
void CityDragStep(benchmark::State& state) {
    Engine engine;
    DefineGameLayers();
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitializeCamera();
    cameras.ActiveCamera(SceneType::CITY);
    auto& city = cameras.getCameraObject(SceneType::CITY)->RequireComponent<CityCamera>();
    city.SetMoveType(1);
    city.SetMapSize(0, 0, 500, 500);
    city.SetCameraPos(0, 70, 0, 0);
    std::int64_t steps = 0;
    city.cameraMoveEvent = [&] { ++steps; };

    const auto touch = [&](TouchPhase phase) {
        // The place flips after each counted step: from 550 the finger goes to 600, then 500, then
        // 600, so each frame brings a real move.
        Service<Input>().FeedTouch(phase, 0, {steps % 2 ? 500 : 600, 300});
        engine.RunFrame(0.02f);
    };
    Service<Input>().FeedTouch(TouchPhase::Began, 0, {550, 300});
    for (int warmUp = 0; warmUp < 100; ++warmUp) touch(TouchPhase::Moved);

    const std::int64_t stepsBefore = steps;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        // Subtracting the count before and adding the one after sums up just what touch allocates.
        allocations -= AllocationCount();
        touch(TouchPhase::Moved);
        allocations += AllocationCount();
    }
    // A frame without a step would be timed as if it had dragged, so the counts must match.
    if (steps - stepsBefore != state.iterations()) state.SkipWithError("not every frame dragged the camera");
    state.counters["allocations"] = static_cast<double>(allocations);
    state.SetLabel("no allocation");
}

BENCHMARK(CityDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marchland
