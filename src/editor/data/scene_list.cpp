/*
 * Reads and writes the project's list of maps, and checks and orders what the user sees of it. In
 * the file each id has an array of two texts, the remarks and then the size.
 */
#include "editor/data/scene_list.h"

#include <algorithm>

#include "editor/data/cell.h"
#include "editor/data/config_files.h"
#include "platform/base/text.h"

namespace marchland::editor {
namespace {

SceneInfo ReadInfo(const Json& entry) {
    const Json::Array& texts = entry.AsArray();
    if (texts.size() != 2) Fail("expected the remarks and the size, got {} values", texts.size());
    return {texts[0].AsText(), texts[1].AsText()};
}

}  // namespace

SceneList ParseSceneList(std::string_view bytes) {
    const Json object = ParseObject(bytes);
    SceneList list;
    for (const auto& member : object.AsObject()) {
        const std::string& id = member.first;
        if (!ParseInt64(id)) Fail("the id \"{}\" is not a whole number", id);
        list[id] = Within("map " + id, [&] { return ReadInfo(member.second); });
    }
    return list;
}

std::string FormatSceneList(const SceneList& list) {
    Json::Members members;
    for (const auto& [id, info] : list) members.emplace_back(id, Json::Array{info.remarks, info.size});
    return Json(std::move(members)).Indented(LINE_END);
}

std::vector<std::string> SortedIds(const SceneList& list) {
    std::vector<std::string> ids;
    for (const auto& entry : list) ids.push_back(entry.first);
    // Sorts by number, not by text, so "10000" comes before "9999". Ids of equal value keep the
    // order of the list.
    std::ranges::stable_sort(ids, std::greater(), ParseInt64);
    return ids;
}

std::string LabelOf(const std::string& id, const SceneInfo& info) {
    return info.remarks.empty() ? id : fmt::format("{}({})", id, info.remarks);
}

bool IsSceneId(std::string_view text) {
    constexpr std::size_t MOST_DIGITS = 10;
    // The digits are tested apart to keep out signs and blanks. Ten digits can still exceed 32
    // bits, and an empty text passes both tests, so ParseInt() decides those.
    return text.size() <= MOST_DIGITS && text.find_first_not_of("0123456789") == text.npos && ParseInt(text);
}

std::optional<int> ParseMapSize(std::string_view text) {
    const std::optional<int> side = ParseInt(text);
    // An empty optional fails the first comparison. Beyond KEY_STRIDE keys would clash: (0,10000)
    // and (1,0) both have the key 10000.
    return side >= 1 && side <= KEY_STRIDE ? side : std::nullopt;
}

}  // namespace marchland::editor
