#include <benchmark/benchmark.h>

#include "editor/camera_ray.h"
#include "editor/data/layer_files.h"
#include "editor/data/lua_export.h"
#include "editor/editor_manager.h"
#include "editor/editor_scene.h"
#include "editor/editor_start.h"
#include "editor/gen_cfg_util.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/device/application.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/drawable.h"
#include "platform/ui/world_panels.h"
#include "support/current_folder.h"
#include "support/engine_test.h"
#include "support/process.h"
#include "support/ratio.h"

namespace marchland::editor {
namespace {

constexpr int MAP_SIDE = 4000;
constexpr double FRAME_SECONDS = 1.0 / 30;

/// It reports the processor time of the work alone, without its own start.
constexpr const char* PYTHON_ROUND_TRIP = R"py(
import json, time
start = time.process_time()
with open("sceneObj_1Cfg.json") as source, open("python.json", "w") as target:
    target.write(json.dumps(json.load(source), indent=2))
print(time.process_time() - start))py";

/// The argument is the number of cells. The time for each of them stays level when the whole grows linearly.
void LoadSaveAndExportALayer(benchmark::State& state) {
    const ConsoleCapture console;
    const TempFolder folder;
    const CurrentFolder inside(folder.Path());
    const std::int64_t cells = state.range(0);
    NumberLayer layer;
    CellRange{{}, {cells / 1000 - 1, 999}}.ForEach([&](Cell cell) { layer.Set(cell.Key(), 1); });
    ReplaceFile("sceneObj_1Cfg.json", FormatLayer(layer));

    std::vector<double> ours;
    std::vector<double> pythons;
    for ([[maybe_unused]] auto iteration : state) {
        ours.push_back(SecondsOf([] {
            const MapLayers layers = LoadLayers("./", "1", MAP_SIDE);
            if (!SaveLayers("./", "1", layers).empty()) Fail("the layers were not saved");
            ExportModules({{"."}}, "1", layers);
        }));
        state.PauseTiming();
        pythons.push_back(ParseFloat(OutputOf({{"python3", "-c", PYTHON_ROUND_TRIP}})).value());
        state.ResumeTiming();
    }
    state.counters["ratio"] = Median(ours) / Median(pythons);
    state.counters["ns_per_cell"] = Median(ours) * 1e9 / static_cast<double>(cells);
    state.SetLabel("at most 1 x Python's json load and indented dump");
}
BENCHMARK(LoadSaveAndExportALayer)
    ->Arg(250'000)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// Opens a map whose layers are painted all over the part that the view will cross.
EditorManager& OpenPaintedMap() {
    EnterEditorScene();
    GenCfgUtil::Instance().AddNewSceneMapInfo("1", std::to_string(MAP_SIDE), "bench");
    EditorStart::InScene().updateScene();
    EditorManager& editor = EditorManager::Instance();
    CellRange{{}, {699, 699}}.ForEach([&](Cell cell) {
        editor.cfgMap.Set(cell.Key(), 1);
        editor.cfgMapLT.Set(cell.Key(), static_cast<int>(cell.x + cell.z));
        if (cell.IsWithin(250)) editor.bigCfgMap.Set(cell.Key(), fmt::format("{},1,2,{},8", cell.x, cell.z));
    });
    return editor;
}

/// The arguments are the layer that is edited and the side of the big window. Every update moves every cell object,
/// and includes turning those in view into quads; only drawing these is left out.
void UpdateTheWindows(benchmark::State& state) {
    const ConsoleCapture console;
    const TempFolder data;
    Engine engine;
    Service<Application>().persistentDataPath = data.Path();
    EditorManager& editor = OpenPaintedMap();
    editor.showType = static_cast<LayerKind>(state.range(0));
    editor.bigShowType = Coloring::Area;
    editor.RebuildBigWindow(static_cast<int>(state.range(1)));

    DrawList draws;
    std::vector<double> times;
    for ([[maybe_unused]] auto iteration : state) {
        const float place = 400 + 4 * static_cast<float>(times.size() % 50);
        times.push_back(SecondsOf([&] {
            CameraRay::Main().JumpTo(place, place);
            draws.Begin(*Camera::Main());
            Service<ui::WorldPanels>().CollectDraws(*Camera::Main(), draws);
        }));
    }
    state.counters["ratio"] = Median(times) / FRAME_SECONDS;
    state.SetLabel(fmt::format("at most 0.1 x a frame at 30 Hz, with a big window of {}", state.range(1)));
}
BENCHMARK(UpdateTheWindows)
    ->ArgNames({"layer", "big"})
    ->Args({1, 30})
    ->Args({2, 30})
    ->Args({2, 150})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marchland::editor
