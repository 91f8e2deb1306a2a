#pragma once

#include <map>
#include <span>
#include <unordered_set>

#include "platform/base/callback.h"
#include "rendering/tiles/tile_record.h"

namespace marchland {

class TileXZItem;
struct TypeInfo;

/// Fetches tile records through the bundle manager, and keeps them.
///
/// A record that cannot be loaded, is of another type or carries another id is reported once and not asked for again.
/// One whose bundle was unloaded behind the loader's back counts as not loaded.
class TileLoader final : public Object {
public:
    /// `tileIds` are the tiles that have a record of that type.
    TileLoader(const TypeInfo& recordType, std::span<const int> tileIds);

    /// None unless it is loaded.
    TileRecord* Find(int id) const;
    /// By tile id. An entry is empty when its bundle has gone.
    const std::map<int, Handle<TileRecord>>& Records() const { return _allTiles; }
    /// Releasing the record's bundle is up to the caller.
    void Forget(int id) { _allTiles.erase(id); }
    /// Reports a loaded record that has turned out to be useless, and does without it from now on.
    void Reject(const TileRecord& record, std::string_view reason);

    /// Asks for the tile's record if it has one that is neither loaded nor on its way. False when the tile has to
    /// wait, because `maxInFlight` requests are unanswered.
    bool Request(TileXZItem& tile, int maxInFlight);

    /// May be called before Request() returns.
    Callback<TileRecord&> onLoaded;

private:
    void KRVTLoadCallBack(const TileXZItem& tile, Object* asset);

    const TypeInfo& _recordType;
    std::unordered_set<int> _tileNeedLoad;
    std::unordered_set<int> _loadingABs;
    std::map<int, Handle<TileRecord>> _allTiles;
};

}  // namespace marchland
