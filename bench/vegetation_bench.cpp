#include <algorithm>
#include <cstring>

#include "platform/base/work_ledger.h"
#include "rendering/world_map_test.h"
#include "support/ratio.h"

namespace marchland {
namespace {

/// The view holds 5 by 5 tiles of 800 trees. Nothing is drawn, so the driver's time is left out.
constexpr int TILES_ACROSS = 5;
constexpr int TREES_A_TILE = 800;
constexpr int TREES_IN_VIEW = TILES_ACROSS * TILES_ACROSS * TREES_A_TILE;
constexpr int FRAMES = 20;

class Forest final : public WorldMapTest {
public:
    using WorldMapTest::packRecords;
    using WorldMapTest::RunFrames;

    /// Plants the tiles of the first columns and rows that have nothing on them yet.
    void PlantBlock(int columns, int rows, int treesATile) {
        for (int x = 0; x < columns; ++x) {
            for (int z = 0; z < rows; ++z) {
                if (std::ranges::count(tileIds, x + z * CODE_OFFSET) == 0) PlantTile(x, z, treesATile);
            }
        }
    }

    /// A manager that has loaded the tiles around a point, and then those of the usual view.
    SceneTreeGrassManager& Start(bool instanced, float loadedAround = 25) {
        SceneTreeGrassManager& vegetation = StartVegetation(instanced);
        vegetation._fpsABNums = 10000;
        Look(loadedAround, loadedAround, loadedAround - 1);
        RunLoads(5);
        PanTo(25);
        RunLoads(5);
        return vegetation;
    }

    void PanTo(float x) { Look(x, 25, 24); }

private:
    void TestBody() override {}

    void PlantTile(int x, int z, int count) {
        std::vector<Matrix4> trees;
        for (int i = 0; i < count; ++i) {
            const Vector3 place(x * TILE_SIDE + i % 32 * 0.3f, 0, z * TILE_SIDE + i / 32 * 0.3f);
            trees.push_back(Compose(place, FromEuler({0, i, 0}), Vector3(1)));
        }
        Plant(x + z * CODE_OFFSET, trees, {At(x * TILE_SIDE + z % TILE_SIDE, z * TILE_SIDE)});
    }
};

void SteadyFrame(benchmark::State& state, bool instanced) {
    Forest forest;
    forest.PlantBlock(TILES_ACROSS, TILES_ACROSS, TREES_A_TILE);
    forest.Start(instanced);
    std::vector<char> from(TREES_IN_VIEW * sizeof(Matrix4)), to(from.size());
    MeasureRatio(
        state, 3, "memcpy of the matrices, with no allocation", [&] { forest.RunFrames(FRAMES); },
        [&] {
            for (int i = 0; i < FRAMES; ++i) {
                std::memcpy(to.data(), from.data(), from.size());
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
            }
        });
}

/// The large map has all its records loaded.
void MapSize(benchmark::State& state, bool tileComesAndGoes) {
    Forest forest;
    forest.PlantBlock(TILES_ACROSS, TILES_ACROSS, TREES_A_TILE);
    SceneTreeGrassManager& small = forest.Start(true);
    small.SetEnabled(false);
    forest.PlantBlock(10 * TILES_ACROSS, 10 * TILES_ACROSS, 1);
    SceneTreeGrassManager& large = forest.Start(true, 250);
    large.SetEnabled(false);

    const auto run = [&](SceneTreeGrassManager& vegetation) {
        vegetation.SetEnabled(true);
        for (int frame = 0; frame < FRAMES; ++frame) {
            const int maskedTile = frame % 2;
            if (tileComesAndGoes) vegetation.SetVisibleMask({&maskedTile, 1}, false, true);
            forest.RunFrames();
        }
        vegetation.SetEnabled(false);
    };
    MeasureRatio(
        state, 1.2, "a map of a hundredth the size", [&] { run(large); }, [&] { run(small); });
}

/// The frames of one pass over tiles that are not loaded yet, from a new game. They arrive a whole column at a time,
/// five tiles in one frame.
struct Pass {
    std::vector<double> frames;
    /// What the worst frame spent on each part of the work.
    WorkLedger::Seconds worstParts{};

    double Worst() const { return std::ranges::max(frames); }
};

Pass Pan(bool instanced, bool packed, int columns) {
    Forest forest;
    forest.packRecords = packed;
    forest.PlantBlock(columns, TILES_ACROSS, TREES_A_TILE);
    forest.Start(instanced);
    WorkLedger& ledger = Service<WorkLedger>();
    Pass pass;
    for (int x = 26; x <= columns * 10 - 25; ++x) {
        forest.PanTo(static_cast<float>(x));
        BundleLoad::WaitForAll();
        ledger.Take();
        pass.frames.push_back(SecondsOf([&] { forest.RunFrames(); }));
        const WorkLedger::Seconds parts = ledger.Take();
        if (pass.frames.back() >= pass.Worst()) pass.worstParts = parts;
    }
    return pass;
}

/// Everything is given as a share of a quarter of a 30 Hz frame. The worst frame of a pass is one of some 200, and
/// lands far from one pass to the next on a busy machine, so several passes are made: `ratio` is the median of their
/// worst frames, `worst` the worst frame of all, `median` the median frame of all. The parts are those of the worst
/// frame of the pass whose worst frame is the median. The tiles are as the packer stores them, unless `packed` is
/// false.
void Panning(benchmark::State& state, bool instanced, bool packed = true) {
    constexpr int COLUMNS = 25;
    /// Odd, so that the median is a pass of its own; enough that one slow pass does not move it.
    constexpr int PASSES = 7;
    constexpr double QUARTER_FRAME = 1.0 / 30 / 4;
    constexpr std::pair<WorkPart, const char*> PARTS[] = {{WorkPart::Reading, "reading"},
                                                          {WorkPart::Decoding, "decoding"},
                                                          {WorkPart::Building, "building"},
                                                          {WorkPart::Shadows, "shadows"}};
    std::vector<Pass> passes;
    for ([[maybe_unused]] auto iteration : state) {
        for (int i = 0; i < PASSES; ++i) passes.push_back(Pan(instanced, packed, COLUMNS));
    }
    std::ranges::sort(passes, {}, &Pass::Worst);
    const Pass& middle = passes[passes.size() / 2];
    std::vector<double> frames;
    for (const Pass& pass : passes) frames.insert(frames.end(), pass.frames.begin(), pass.frames.end());
    state.counters["ratio"] = middle.Worst() / QUARTER_FRAME;
    state.counters["worst"] = passes.back().Worst() / QUARTER_FRAME;
    state.counters["median"] = Median(frames) / QUARTER_FRAME;
    for (const auto& [part, name] : PARTS)
        state.counters[name] = middle.worstParts[static_cast<int>(part)] / QUARTER_FRAME;
    state.SetLabel(fmt::format("the median of {} passes' worst frames at most 1 x a quarter of a 30 Hz frame", PASSES));
}

BENCHMARK_CAPTURE(SteadyFrame, Objects, false)->Iterations(300);
BENCHMARK_CAPTURE(SteadyFrame, Instanced, true)->Iterations(300);
BENCHMARK_CAPTURE(MapSize, SteadyFrame, false)->Iterations(300);
BENCHMARK_CAPTURE(MapSize, TileComesAndGoes, true)->Iterations(300);
BENCHMARK_CAPTURE(Panning, Objects, false)->Iterations(1);
BENCHMARK_CAPTURE(Panning, Instanced, true)->Iterations(1);
BENCHMARK_CAPTURE(Panning, InstancedFromArrays, true, false)->Iterations(1);

}  // namespace
}  // namespace marchland
