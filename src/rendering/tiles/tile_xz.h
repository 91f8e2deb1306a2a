#pragma once

#include <string>
#include <unordered_map>

#include "platform/base/object.h"

namespace marchland {

/// Puts the z index in place of "{0}" and the x index in place of "{1}", in plain decimal; "{{" and "}}" stand for
/// braces. Any other hole, "{}" among them, is an Error.
std::string FormatTileName(const std::string& format, int x, int z);

/// A tile, and where its record is found.
class TileXZItem final : public Object {
public:
    TileXZItem(int x, int z, const std::string& abFormat, const std::string& templateFormat, int codeOffset);

    int x;
    int z;
    int id;
    /// The names of its bundle and of its asset.
    std::string abPath;
    std::string templatePath;
};

/// Makes the descriptor of each tile once, and keeps it for as long as it lives itself.
class TileXZ {
public:
    TileXZ(std::string abFormat, std::string templateFormat, int codeOffset);

    TileXZItem& GetItem(int x, int z);

private:
    std::string _abFormat;
    std::string _templateFormat;
    int _codeOffset;
    /// By x, then by z.
    std::unordered_map<int, std::unordered_map<int, Handle<TileXZItem>>> _items;
};

}  // namespace marchland
