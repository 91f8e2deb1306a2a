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

/// Over tiles that are not loaded yet. They arrive a whole column at a time, five tiles in one frame. Everything is
/// given as a share of a quarter of a 30 Hz frame: the median frame, the worst, and what the worst spent on each part.
/// The tiles are as the packer stores them, unless `packed` is false.
void Panning(benchmark::State& state, bool instanced, bool packed = true) {
    constexpr int COLUMNS = 25;
    constexpr double QUARTER_FRAME = 1.0 / 30 / 4;
    constexpr std::pair<WorkPart, const char*> PARTS[] = {{WorkPart::Reading, "reading"},
                                                          {WorkPart::Decoding, "decoding"},
                                                          {WorkPart::Building, "building"},
                                                          {WorkPart::Shadows, "shadows"}};
    Forest forest;
    forest.packRecords = packed;
    forest.PlantBlock(COLUMNS, TILES_ACROSS, TREES_A_TILE);
    forest.Start(instanced);
    WorkLedger& ledger = Service<WorkLedger>();

    std::vector<double> frames;
    WorkLedger::Seconds worstParts{};
    for ([[maybe_unused]] auto iteration : state) {
        for (int x = 26; x <= COLUMNS * 10 - 25; ++x) {
            forest.PanTo(static_cast<float>(x));
            BundleLoad::WaitForAll();
            ledger.Take();
            frames.push_back(SecondsOf([&] { forest.RunFrames(); }));
            const WorkLedger::Seconds parts = ledger.Take();
            if (frames.back() >= std::ranges::max(frames)) worstParts = parts;
        }
    }
    const double worst = std::ranges::max(frames);
    state.counters["median"] = Median(frames) / QUARTER_FRAME;
    state.counters["ratio"] = worst / QUARTER_FRAME;
    for (const auto& [part, name] : PARTS) state.counters[name] = worstParts[static_cast<int>(part)] / QUARTER_FRAME;
    state.SetLabel("the worst frame at most 1 x a quarter of a 30 Hz frame; median and the worst frame's parts alike");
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
