#pragma once

#include <unordered_set>

#include "rendering/vegetation/scene_tree_grass_render_batch.h"
#include "rendering/vegetation/scene_tree_grass_tile_config.h"

namespace marchland {

/// Packs the instances of the visible tiles into batches. Its work depends on those tiles, not on the size of the map.
class SceneTreeGrassRenderBatchManager {
public:
    using Tiles = std::span<const Handle<SceneTreeGrassTileConfig>>;
    using Batches = std::vector<std::unique_ptr<SceneTreeGrassRenderBatch>>;
    using Watchers = std::vector<std::unique_ptr<BatchWatcher>>;

    /// The ids of big objects lie below `bigNum`.
    explicit SceneTreeGrassRenderBatchManager(int bigNum) : _bigNum(bigNum) {}

    /// Makes the small batches hold the trees and grass of these tiles. Only the tiles that came or went cost work.
    void UpdateBatch(Tiles newTiles);
    /// Builds the big batches anew, with each id once. An id that is out of range or has no matrix is skipped, and
    /// gets a console error the first time.
    void UpdateBigBatch(Tiles newTiles);

    /// A batch that lies before one in use may be empty.
    const Batches& GetBatches() const { return _allBatches; }
    const Batches& GetBigBatches() const { return _allBigBatches; }
    /// One for each tile in the small batches. Together their runs cover every slot in use once.
    const Watchers& GetWatchers() const { return _watchers; }

private:
    BatchWatcher* FindWatcher(int tileId) const;
    void DeleteOne(std::size_t watcherIndex);
    void CutOut(const BatchWatcherItem& run);
    void AddOne(const SceneTreeGrassTileConfig& tile);
    BatchWatcherItem& RunAtEnd(BatchWatcher& watcher, const SceneTreeGrassRenderBatch& batch);
    SceneTreeGrassRenderBatch& FindIdle(int meshId, Batches& batches);
    void DropTrailingEmptyBatches();
    void AddBigObjects(const TreeGrassBigTRS& group, std::vector<int>& badIds);

    SceneTreeGrassRenderBatchPool<SceneTreeGrassRenderBatch> _batchPool;
    SceneTreeGrassRenderBatchPool<BatchWatcher> _batchWatchPool;
    SceneTreeGrassRenderBatchPool<BatchWatcherItem> _batchWatchItemPool;
    Watchers _watchers;
    Batches _allBatches;
    Batches _allBigBatches;

    int _bigNum;
    /// The ids in the big batches.
    std::unordered_set<int> _bigObjDraw;
    std::unordered_set<int> _reportedIds;
};

}  // namespace marchland
