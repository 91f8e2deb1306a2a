/*
 * Measures what 3,500 labelled world panels cost: their draw calls, the work of a frame at rest,
 * and the work when all of them change. Field builds the cells and the camera; Shift changes the
 * cells, Collect prepares the draws without issuing them, and DrawFrame runs a full frame.
 * PanelsAtRest sets Collect alone against Shift and Collect, and ChangingAllPanels sets those two
 * against drawing.
 */
#include <fmt/compile.h>

#include "platform/graphics/camera.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pipeline.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graph.h"
#include "platform/ui/label.h"
#include "platform/ui/world_panel.h"
#include "support/ratio.h"
#include "support/ui_test.h"

namespace marchland {
namespace {

constexpr int PANELS = 3'500;
// 3,500 cells make 58 full rows and a last one of 20.
constexpr int ROW = 60;
constexpr int MOST_DRAWS = 20;

/// An engine with a field of labelled cells on the ground, all of which its camera sees.
class Field {
public:
    Field() {
        AddTestPackage(R"(
            <component name="Cell" size="100">
              <graph name="bg" size="100" fill="#808080" line="#000" lineWidth="2"/>
              <label name="text" size="100" fontSize="20" align="center" color="#000"/>
            </component>)");
        for (int i = 0; i < PANELS; ++i) AddCell();
        _camera = &SceneObject::New("Camera").AddComponent<Camera>();
        _camera->GetTransform().SetAngles({60, 0, 0});
        Shift();
    }

    /// Moves, recolours and relabels every cell, as dragging a map does.
    void Shift() {
        // Wrapping at 500 keeps x at or below 1000 + 59 + 499 = 1558.
        _shift = (_shift + 1) % 500;
        for (int i = 0; i < PANELS; ++i) {
            const Cell& cell = _cells[i];
            const int x = 1000 + i % ROW + _shift;
            const int z = 1000 + i / ROW;
            cell.transform->SetLocalPosition({x, 0.01f, z});
            // With a shift of 1, cell 60 is at x 1001 and z 1001; their sum 2002 is a multiple of
            // 7, so it is red. One shift later it is grey.
            cell.ground->SetFillColor((x + z) % 7 == 0 ? Color{1, 0, 0, 1} : Color{0.5f, 0.5f, 0.5f, 1});
            char text[24];
            // The longest text, "1558,1058", has 9 characters, well within the 24. The pair of
            // pointers marks its end, so no terminator is written.
            cell.label->SetText({text, fmt::format_to(text, FMT_COMPILE("{},{}"), x, z)});
        }
        // The camera moves along with the cells, so the same field stays in view.
        _camera->GetTransform().SetPosition({1030 + _shift, 65, 985});
    }

    /// All of a render but the driver's drawing: culling, painting and sending the vertices.
    void Collect() {
        _draws.Begin(*_camera);
        Service<Drawables>().Collect(*_camera, _draws);
        benchmark::DoNotOptimize(_draws.Sort());
    }

    void DrawFrame() {
        Service<Pipeline>().StartDrawing();
        _engine.RunFrame(0.02f);
        benchmark::DoNotOptimize(Graphics::CaptureScreen());
    }

private:
    struct Cell {
        Transform* transform;
        ui::Graph* ground;
        ui::Label* label;
    };

    void AddCell() {
        SceneObject& object = SceneObject::New("Cell");
        object.GetTransform().SetLocalAngles({90, 0, 0});
        // Shrinks the 100 units of the component to 1, the distance between neighbouring cells.
        object.GetTransform().SetLocalScale(Vector3(0.01f));
        auto& panel = object.AddComponent<ui::WorldPanel>();
        panel.package = "Test";
        panel.item = "Cell";
        panel.SetTouchable(false);
        ui::Container& content = panel.Content();
        // Package and item are set by now, so the content has its children; keeping pointers to
        // them spares Shift the lookup.
        _cells.push_back({&object.GetTransform(), &content.Child<ui::Graph>("bg"), &content.Child<ui::Label>("text")});
    }

    Engine _engine;
    std::vector<Cell> _cells;
    Handle<Camera> _camera;
    DrawList _draws;
    int _shift = 0;
};

/// Here the ratio is of the draw calls to the most that are allowed.
void DrawCallsOfPanels(benchmark::State& state) {
    Field field;
    field.DrawFrame();
    for ([[maybe_unused]] auto iteration : state) field.DrawFrame();
    const RenderCounters drawn = Graphics::Counters();
    state.counters["draws"] = static_cast<double>(drawn.drawCalls);
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["ratio"] = static_cast<double>(drawn.drawCalls) / MOST_DRAWS;
    state.SetLabel(fmt::format("at most 1 x {} draw calls", MOST_DRAWS));
}
BENCHMARK(DrawCallsOfPanels)->Unit(benchmark::kMillisecond);

void PanelsAtRest(benchmark::State& state) {
    Field field;
    // Takes first-time work out of the timing. changeAll also ends with Collect, so the field is
    // at rest again after it.
    field.Collect();
    const auto changeAll = [&] {
        field.Shift();
        field.Collect();
    };
    MeasureRatio(
        state, 0.1, "a frame in which all change", [&] { field.Collect(); }, changeAll);
}
BENCHMARK(PanelsAtRest)->Unit(benchmark::kMillisecond);

void ChangingAllPanels(benchmark::State& state) {
    Field field;
    const auto changeAll = [&] {
        field.Shift();
        field.Collect();
    };
    field.DrawFrame();
    MeasureRatio(
        state, 0.1, "drawing them", changeAll, [&] { field.DrawFrame(); }, Threads::All);
}
BENCHMARK(ChangingAllPanels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marchland
