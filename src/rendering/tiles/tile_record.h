#pragma once

#include "platform/assets/asset.h"

namespace marchland {

/// The data of one ground tile, loaded from a bundle.
class TileRecord : public Asset {
public:
    static void Describe(TypeTable<TileRecord>& type);

    int x = 0;
    int z = 0;
    /// Must be the id of the tile that the record is loaded for.
    int id = 0;
};

}  // namespace marchland
