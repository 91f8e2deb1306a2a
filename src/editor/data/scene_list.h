#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

namespace marchland::editor {

inline constexpr std::string_view SCENE_LIST_FILE = "SceneMapIdCfg.json";

struct SceneInfo {
    std::string remarks;
    /// The side of the map in cells, as it was typed.
    std::string size;
};

/// The maps of a project by their ids, in the order of the file.
using SceneList = tsl::ordered_map<std::string, SceneInfo>;

/// An Error unless every id is a whole number and has two texts.
SceneList ParseSceneList(std::string_view bytes);
std::string FormatSceneList(const SceneList& list);

/// The largest number first.
std::vector<std::string> SortedIds(const SceneList& list);
/// "2001(desert)", or without remarks "2001".
std::string LabelOf(const std::string& id, const SceneInfo& info);

/// Whether the text is a 32-bit number in digits alone, and so fit for a file name and a name in Lua.
bool IsSceneId(std::string_view text);
/// None unless the text is a side that a map can have.
std::optional<int> ParseMapSize(std::string_view text);

}  // namespace marchland::editor
