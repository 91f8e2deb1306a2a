/*
 * Packs vegetation instances into batches and notes for each tile which slots it takes, so that a
 * tile can be cut out without a rebuild. Trees and grass are updated by difference: the runs of
 * tiles that left are cut, later runs slide down, and new tiles are appended. Big objects are
 * built from nothing on each call. A run finds its batch by position in `_allBatches`, so a batch
 * must not change its place there while runs refer to it.
 */
#include "rendering/vegetation/scene_tree_grass_render_batch_manager.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/base/console.h"

namespace marchland {
void SceneTreeGrassRenderBatchManager::UpdateBatch(Tiles newTiles) {
    // A mark that outlives the next loop belongs to a tile that left. A new tile has no watcher
    // yet and is passed over there.
    for (const auto& watcher : _watchers) watcher->isDelete = true;
    for (const auto& tile : newTiles) {
        if (BatchWatcher* watcher = FindWatcher(tile->id)) watcher->isDelete = false;
    }
    // Backwards, because DeleteOne erases at `i` and so shifts just the watchers already seen. The
    // cuts come before the additions, so that new tiles can use the freed room.
    for (std::size_t i = _watchers.size(); i-- > 0;) {
        if (_watchers[i]->isDelete) DeleteOne(i);
    }
    // A tile listed twice is added once, as the second lookup finds the watcher of the first.
    for (const auto& tile : newTiles) {
        if (!FindWatcher(tile->id)) AddOne(*tile);
    }
    DropTrailingEmptyBatches();
}

BatchWatcher* SceneTreeGrassRenderBatchManager::FindWatcher(int tileId) const {
    const auto found = std::ranges::find(_watchers, tileId, &BatchWatcher::areaId);
    return found == _watchers.end() ? nullptr : found->get();
}

void SceneTreeGrassRenderBatchManager::DeleteOne(std::size_t watcherIndex) {
    std::unique_ptr<BatchWatcher> watcher = std::move(_watchers[watcherIndex]);
    // The moved-out entry is null and CutOut dereferences what is in `_watchers`, so the entry
    // must go before the cuts.
    _watchers.erase(_watchers.begin() + static_cast<std::ptrdiff_t>(watcherIndex));
    for (const auto& run : watcher->batches) CutOut(*run);
    _batchWatchItemPool.returnPool(watcher->batches);
    _batchWatchPool.returnPool(std::move(watcher));
}

// Closes the gap in the batch and in the notes of the remaining tiles. With runs at 0, 4 and 7 of
// lengths 4, 3 and 2, cutting the middle one moves the last to 4.
void SceneTreeGrassRenderBatchManager::CutOut(const BatchWatcherItem& run) {
    SceneTreeGrassRenderBatch& batch = *_allBatches[run.batchIndex];
    batch.CutOut(run.startIndex, run.length);
    for (const auto& watcher : _watchers) {
        for (const auto& other : watcher->batches) {
            if (other->batchIndex == run.batchIndex && other->startIndex > run.startIndex) {
                other->startIndex -= run.length;
            }
        }
    }
}

void SceneTreeGrassRenderBatchManager::AddOne(const SceneTreeGrassTileConfig& tile) {
    BatchWatcher& watcher = *_watchers.emplace_back(_batchWatchPool.GetItem());
    watcher.isDelete = false;
    watcher.areaId = tile.id;
    for (const TreeGrassTRS& group : tile.allPos) {
        // A group may spill over: if one batch takes 2 of 5 matrices, the next pass puts the other
        // 3 into another batch, as a separate run.
        for (std::span<const Matrix4> rest = group.matrixArray; !rest.empty();) {
            SceneTreeGrassRenderBatch& batch = FindIdle(group.meshId, _allBatches);
            // This must precede Append, because a new run starts at the length that the batch has
            // now.
            BatchWatcherItem& run = RunAtEnd(watcher, batch);
            const int count = batch.Append(rest);
            run.length += count;
            rest = rest.subspan(count);
        }
    }
}

// A tile is added in one go, so a run that it has in the batch already is the last one there.
BatchWatcherItem& SceneTreeGrassRenderBatchManager::RunAtEnd(BatchWatcher& watcher,
                                                             const SceneTreeGrassRenderBatch& batch) {
    const auto found = std::ranges::find(watcher.batches, batch.batchIndex, &BatchWatcherItem::batchIndex);
    if (found != watcher.batches.end()) return **found;
    BatchWatcherItem& run = *watcher.batches.emplace_back(_batchWatchItemPool.GetItem());
    run.batchIndex = batch.batchIndex;
    run.startIndex = batch.Length();
    return run;
}

SceneTreeGrassRenderBatch& SceneTreeGrassRenderBatchManager::FindIdle(int meshId, Batches& batches) {
    for (const auto& batch : batches) {
        if (batch->HasRoomFor(meshId)) return *batch;
    }
    SceneTreeGrassRenderBatch& batch = *batches.emplace_back(_batchPool.GetItem());
    batch.meshId = meshId;
    batch.batchIndex = static_cast<int>(batches.size()) - 1;
    return batch;
}

// Runs name their batches by index, so only those at the end can go.
void SceneTreeGrassRenderBatchManager::DropTrailingEmptyBatches() {
    // With lengths 5, 0, 3, 0 the last batch goes, but the empty one in the middle stays, so that
    // the batch of 3 keeps index 2.
    while (!_allBatches.empty() && _allBatches.back()->Length() == 0) {
        _batchPool.returnPool(std::move(_allBatches.back()));
        _allBatches.pop_back();
    }
}

void SceneTreeGrassRenderBatchManager::UpdateBigBatch(Tiles newTiles) {
    // Cleared along with the batches: an id left here would keep its object from being added
    // again.
    _bigObjDraw.clear();
    _batchPool.returnPool(_allBigBatches);
    std::vector<int> badIds;
    for (const auto& tile : newTiles) {
        for (const TreeGrassBigTRS& group : tile->bigObjPos) AddBigObjects(group, badIds);
    }
    // Only now, because a script that hears the line may call back.
    for (const int id : badIds) {
        // The id is noted before the error goes out, so a nested call does not report it again.
        if (!_reportedIds.insert(id).second) continue;
        Console::Error(
            fmt::format("the big object {} is skipped: it needs a matrix, and an id from 0 to below {}", id, _bigNum));
    }
}

void SceneTreeGrassRenderBatchManager::AddBigObjects(const TreeGrassBigTRS& group, std::vector<int>& badIds) {
    for (std::size_t i = 0; i < group.objIDArray.size(); ++i) {
        const int id = group.objIDArray[i];
        // Tested before the id is noted as drawn, so that a bad entry in one tile does not shut
        // out a good one with the same id in another.
        if (id < 0 || id >= _bigNum || i >= group.matrixArray.size()) {
            badIds.push_back(id);
        } else if (_bigObjDraw.insert(id).second) {
            FindIdle(group.meshId, _allBigBatches).Append(std::span(&group.matrixArray[i], 1));
        }
    }
}

}  // namespace marchland
