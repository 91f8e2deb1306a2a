#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/data/map_layers.h"

// The small and the big layer as Lua modules for the game's scripts.
namespace marchland::editor {

inline constexpr std::string_view FOLDER_LIST_FILE = "config.txt";

/// An entry of the folder list. The words in its path decide what it gets.
struct ExportFolder {
    bool TakesSmallLayer() const { return Mentions("Lua") || !Mentions("old"); }
    bool TakesBigLayer() const { return !Mentions("Lua") && !Mentions("old"); }
    bool IsCommitted() const { return !Mentions("old"); }
    bool Mentions(std::string_view word) const { return path.find(word) != path.npos; }

    std::string path;
};

/// The paths between blanks, untrimmed.
std::vector<ExportFolder> ParseFolderList(std::string_view bytes);

/// The source of a module with the cells that lie on a map of that side.
std::string FormatModule(std::string_view name, const NumberLayer& layer, int side);
/// An Error, naming the cell, for attributes that are not a plain list of whole numbers.
std::string FormatModule(std::string_view name, const TextLayer& layer, int side);

/// Writes the modules into the folders, which must exist. The first failure is an Error that ends the export.
void ExportModules(const std::vector<ExportFolder>& folders, const std::string& id, const MapLayers& layers);

}  // namespace marchland::editor
