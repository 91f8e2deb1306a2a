/*
 * Checks how the matrices of visible tiles are packed into shared batches, and how objects that
 * several tiles list are batched once. The fixture gives each instance it makes a serial number of
 * its own as the x of its translation, so a batch can be read back as a list of known instances.
 * Contents turns batches and tiles alike into sorted lists of that kind, and a test holds the one
 * against the other after an update.
 */
#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "rendering/vegetation/big_obj_key.h"
#include "rendering/vegetation/scene_tree_grass_render_batch_manager.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using Tile = Handle<SceneTreeGrassTileConfig>;
using Batcher = SceneTreeGrassRenderBatchManager;
/// A mesh id, and the serial number that the instance carries as its x.
using Instance = std::pair<int, int>;

Matrix4 Numbered(int serial) { return Compose({serial, 0, 0}, {}, Vector3(1)); }

class BatchManagerTest : public EngineTest {
protected:
    /// `groups` are pairs of mesh id and count.
    Tile NewTile(const std::vector<std::pair<int, int>>& groups) {
        const Tile tile = Make<SceneTreeGrassTileConfig>();
        // Ids count up from 0 in order of creation, so a test that keeps its tiles in that order
        // can use an id as an index.
        tile->id = nextId++;
        for (const auto& [meshId, count] : groups) {
            TreeGrassTRS& group = tile->allPos.emplace_back();
            group.meshId = meshId;
            for (int i = 0; i < count; ++i) group.matrixArray.push_back(Numbered(nextSerial++));
        }
        return tile;
    }

    /// The mesh id and length of each small batch after an update.
    std::vector<std::pair<int, int>> Update(const std::vector<Tile>& tiles) {
        batcher.UpdateBatch(tiles);
        std::vector<std::pair<int, int>> shapes;
        for (const auto& batch : batcher.GetBatches()) shapes.emplace_back(batch->meshId, batch->Length());
        return shapes;
    }

    // Big object ids run from 0 to 9 here, so 10 is the first one out of range.
    Batcher batcher{10};
    int nextId = 0;
    int nextSerial = 0;
};

void Append(std::vector<Instance>& instances, int meshId, std::span<const Matrix4> matrices) {
    for (const Matrix4& matrix : matrices) instances.emplace_back(meshId, matrix[3].x);
}

std::vector<Instance> Sorted(std::vector<Instance> instances) {
    std::ranges::sort(instances);
    return instances;
}

std::vector<Instance> Contents(const Batcher::Batches& batches) {
    std::vector<Instance> instances;
    for (const auto& batch : batches) Append(instances, batch->meshId, batch->Matrices());
    return Sorted(instances);
}

std::vector<Instance> Contents(const std::vector<Tile>& tiles) {
    std::vector<Instance> instances;
    for (const Tile& tile : tiles) {
        for (const TreeGrassTRS& group : tile->allPos) Append(instances, group.meshId, group.matrixArray);
    }
    return Sorted(instances);
}

// Instances are unique. So runs that hold exactly their tiles' instances, in batches that hold no others, cover each
// slot once.
TEST_F(BatchManagerTest, HoldsExactlyTheVisibleTilesAfterAnyComingAndGoing) {
    std::mt19937 random(3);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    std::vector<Tile> map;
    for (int i = 0; i < 16; ++i) {
        // Counts start at 0 and can reach 699, more than one batch holds, and a mesh id can come
        // twice in a tile.
        map.push_back(NewTile({{below(3), below(700)}, {below(3), below(3)}, {below(3), below(90)}}));
    }

    for (int round = 0; round < 100; ++round) {
        std::vector<Tile> visible = map;
        std::ranges::shuffle(visible, random);
        visible.resize(below(12));
        batcher.UpdateBatch(visible);

        ASSERT_EQ(Contents(batcher.GetBatches()), Contents(visible)) << "round " << round;
        ASSERT_EQ(batcher.GetWatchers().size(), visible.size());
        for (const auto& watcher : batcher.GetWatchers()) {
            std::vector<Instance> inRuns;
            for (const auto& run : watcher->batches) {
                const SceneTreeGrassRenderBatch& batch = *batcher.GetBatches().at(run->batchIndex);
                // Checked first, because a subspan past the end is undefined.
                ASSERT_LE(run->startIndex + run->length, batch.Length());
                Append(inRuns, batch.meshId, batch.Matrices().subspan(run->startIndex, run->length));
            }
            ASSERT_EQ(Sorted(inRuns), Contents({map[watcher->areaId]})) << "round " << round;
        }
    }
}

TEST_F(BatchManagerTest, FillsGapsBeforeItMakesBatchesAndDropsOnlyThoseAtTheEnd) {
    const Tile forest = NewTile({{1, 700}});
    const Tile meadow = NewTile({{2, 5}, {3, 0}});
    const Tile copse = NewTile({{1, 20}});
    // A batch holds 512, so 700 instances need a second one for the other 188. The forest counts
    // once though it is listed twice, and the empty group of mesh id 3 gets no batch.
    EXPECT_THAT(Update({forest, meadow, forest}), ElementsAre(Pair(1, 512), Pair(1, 188), Pair(2, 5)));
    // The emptied batches stay, since the meadow's batch comes after them and a run finds its
    // batch by index.
    EXPECT_THAT(Update({meadow}), ElementsAre(Pair(1, 0), Pair(1, 0), Pair(2, 5)));
    EXPECT_THAT(Update({meadow, copse}), ElementsAre(Pair(1, 20), Pair(1, 0), Pair(2, 5)));
    // Now the last batch is empty and goes, and with it the empty one before it.
    EXPECT_THAT(Update({copse}), ElementsAre(Pair(1, 20)));
    EXPECT_THAT(Update({}), ElementsAre());
}

TEST_F(BatchManagerTest, BatchesEachBigObjectOnceAndReportsABadOneOnce) {
    const std::vector<Tile> tiles{NewTile({}), NewTile({})};
    const auto list = [](const Tile& tile, const std::vector<int>& ids, const std::vector<int>& serials) {
        TreeGrassBigTRS& group = tile->bigObjPos.emplace_back();
        group.meshId = 7;
        group.objIDArray = ids;
        std::ranges::transform(serials, std::back_inserter(group.matrixArray), Numbered);
    };
    list(tiles[0], {0, 10, 4}, {100, 101, 102});
    list(tiles[1], {4, -1, 9, 5}, {200, 201, 202});
    // The second frame gets the same tiles and must add neither instances nor errors.
    for (int frame = 0; frame < 2; ++frame) {
        batcher.UpdateBigBatch(tiles);
        // Serial 101 falls out with id 10, and 201 with id -1. Object 4 keeps the 102 of the first
        // tile and not the 200 of the second. Id 5 has no matrix, as the second tile lists four
        // ids but three matrices.
        EXPECT_THAT(Contents(batcher.GetBigBatches()), ElementsAre(Pair(7, 100), Pair(7, 102), Pair(7, 202)));
    }
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre(HasSubstr("object 10 "), HasSubstr("object -1 "), HasSubstr("object 5 ")));
}

TEST(RenderBatchTest, EveryChangeOfItsMatricesGivesItAStampNeverSeenBefore) {
    SceneTreeGrassRenderBatch batch, other;
    const Matrix4 matrices[] = {Numbered(1), Numbered(2), Numbered(3)};
    std::set<std::uint64_t> seen{batch.Stamp()};
    const std::tuple<const char*, const SceneTreeGrassRenderBatch*, std::function<void()>> changes[] = {
        {"append", &batch, [&] { batch.Append(matrices); }},
        {"cut out", &batch, [&] { batch.CutOut(1, 1); }},
        {"reset", &batch, [&] { batch.Reset(); }},
        {"append again", &batch, [&] { batch.Append(matrices); }},
        {"another batch's append", &other, [&] { other.Append(matrices); }},
    };
    // The changes run in order on the same batches. The second append restores the matrices of the
    // first, yet its stamp must differ.
    for (const auto& [name, changed, change] : changes) {
        change();
        EXPECT_TRUE(seen.insert(changed->Stamp()).second) << name;
    }
    EXPECT_THAT(batch.Matrices(), ElementsAre(Numbered(1), Numbered(2), Numbered(3)));
}

TEST(BigObjKeyTest, IgnoresTheSignOfZeroAndNothingElse) {
    const BigObjKey key{Numbered(0), 1};
    BigObjKey negative = key;
    // -0.0f equals 0.0f but has other bits, so a hash of the raw bits would tell apart two keys
    // that are equal.
    negative.matrix[3].x = -0.0f;
    EXPECT_TRUE(key.Equals(negative));
    EXPECT_EQ(key.GetHashCode(), negative.GetHashCode());
    EXPECT_FALSE(key.Equals({Numbered(0), 2}));
    EXPECT_FALSE(key.Equals({Numbered(1), 1}));
}

}  // namespace
}  // namespace marchland
