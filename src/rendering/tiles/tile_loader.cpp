/*
 * Requests tile records from the bundle manager, checks what comes back and keeps what fits. An id
 * is in _loadingABs while its request is unanswered, and its record then goes into _allTiles. An
 * id taken out of _tileNeedLoad is not requested again, as nothing puts one back.
 */
#include "rendering/tiles/tile_loader.h"

#include "core/bundles/ab_manager.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/scene/type_table.h"
#include "rendering/tiles/tile_xz.h"

namespace marchland {

TileLoader::TileLoader(const TypeInfo& recordType, std::span<const int> tileIds)
    : _recordType(recordType), _tileNeedLoad(tileIds.begin(), tileIds.end()) {}

TileRecord* TileLoader::Find(int id) const {
    const auto found = _allTiles.find(id);
    return found == _allTiles.end() ? nullptr : found->second.Get();
}

void TileLoader::Reject(const TileRecord& record, std::string_view reason) {
    _tileNeedLoad.erase(record.id);
    Forget(record.id);
    Console::Error(fmt::format("the tile record {} is of no use: {}", record.name, reason));
}

bool TileLoader::Request(TileXZItem& tile, int maxInFlight) {
    // A record that has gone makes Find() return null, so its tile gets past this line and is
    // requested anew.
    if (!_tileNeedLoad.contains(tile.id) || _loadingABs.contains(tile.id) || Find(tile.id)) return true;
    if (std::ssize(_loadingABs) >= maxInFlight) return false;

    // The loader may be gone when the answer comes, hence the handle and the test. The default
    // argument lets one lambda take an answer with or without an asset.
    const auto answer = [loader = Handle<TileLoader>(this),
                         wanted = Handle<TileXZItem>(&tile)](Object* asset = nullptr) {
        if (loader) loader->KRVTLoadCallBack(*wanted, asset);
    };
    // Noted before the call, because an answer given during it erases the id; noted afterwards,
    // the id would stay in flight for good.
    _loadingABs.insert(tile.id);
    try {
        ABManager::Instance().LoadAssetOr(tile.abPath, tile.templatePath, answer, answer);
    } catch (const Error&) {
        // Gives the place among the unanswered requests back.
        _loadingABs.erase(tile.id);
        throw;
    }
    return true;
}

void TileLoader::KRVTLoadCallBack(const TileXZItem& tile, Object* asset) {
    _loadingABs.erase(tile.id);
    auto* record = asset && _recordType.matches(*asset) ? static_cast<TileRecord*>(asset) : nullptr;
    if (record && record->id == tile.id) {
        // Stored before onLoaded runs, so that a listener can already Find() it.
        _allTiles[tile.id] = record;
        return onLoaded(*record);
    }

    // With no trace of the bundle the request was cancelled, which says nothing against the tile.
    ABManager& bundles = ABManager::Instance();
    if (!bundles.FindEntity(tile.abPath)) return;
    _tileNeedLoad.erase(tile.id);
    bundles.DisposeAsset(tile.abPath, tile.templatePath);
    // The bundle manager has reported an asset that is missing.
    if (asset) {
        Console::Error(fmt::format("{} in bundle {} is not a {} with the id {}", tile.templatePath, tile.abPath,
                                   _recordType.name, tile.id));
    }
}

}  // namespace marchland
