/*
 * Describes tiles: an id from TileId(), and two names made by filling the indices into format
 * strings. TileXZ::GetItem() makes a descriptor when a pair of indices is first asked for, and
 * hands out the same one from then on.
 */
#include "rendering/tiles/tile_xz.h"

#include <string_view>

#include "platform/base/error.h"
#include "rendering/tiles/tile_grid.h"

namespace marchland {

std::string FormatTileName(const std::string& format, int x, int z) {
    const auto refuse = [&] {
        Fail("the tile name format \"{}\" may hold only {{0}} (the z index) and {{1}} (the x index)", format);
    };
    std::string name;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char letter = format[at];
        const std::string_view rest = std::string_view(format).substr(at);
        // Tested before the holes, so that "{{0}}" gives the text "{0}" and no index.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            name += letter;
            ++at;
        } else if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
            name += std::to_string(rest[1] == '0' ? z : x);
            // Together with the loop's own step this passes the hole's three characters.
            at += 2;
        } else if (letter == '{' || letter == '}') {
            refuse();
        } else {
            name += letter;
        }
    }
    return name;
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
    // A new pair starts with an empty handle. Should making the item fail, the handle stays empty
    // and the next call tries again.
    Handle<TileXZItem>& item = _items[x][z];
    if (!item) item = Make<TileXZItem>(x, z, _abFormat, _templateFormat, _codeOffset);
    return *item;
}

}  // namespace marchland
