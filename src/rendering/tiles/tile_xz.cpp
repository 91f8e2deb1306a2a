#include "rendering/tiles/tile_xz.h"

#include <fmt/format.h>

#include "platform/base/error.h"
#include "rendering/tiles/tile_grid.h"

namespace marchland {

std::string FormatTileName(const std::string& format, int x, int z) {
    try {
        return fmt::format(fmt::runtime(format), z, x);
    } catch (const fmt::format_error&) {
        Fail("the tile name format \"{}\" may hold only {{0}} (the z index) and {{1}} (the x index)", format);
    }
}

TileXZItem::TileXZItem(int x, int z, const std::string& abFormat, const std::string& templateFormat, int codeOffset)
    : x(x),
      z(z),
      id(TileId(x, z, codeOffset)),
      abPath(FormatTileName(abFormat, x, z)),
      templatePath(FormatTileName(templateFormat, x, z)) {}

TileXZ::TileXZ(std::string abFormat, std::string templateFormat, int codeOffset)
    : _abFormat(std::move(abFormat)), _templateFormat(std::move(templateFormat)), _codeOffset(codeOffset) {}

TileXZItem& TileXZ::GetItem(int x, int z) {
    Handle<TileXZItem>& item = _items[x][z];
    if (!item) item = Make<TileXZItem>(x, z, _abFormat, _templateFormat, _codeOffset);
    return *item;
}

}  // namespace marchland
