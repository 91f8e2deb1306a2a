/*
 * Writes the small and the big layer as Lua source into the listed folders. ExportModules() names
 * the modules and chooses which folders get each, FormatLuaTable() builds the text, and
 * WriteModule() puts it in place. Text from the big layer goes into the source as it stands, so
 * AsLuaList() first checks that it is nothing but whole numbers.
 */
#include "editor/data/lua_export.h"

#include <algorithm>

#include "editor/data/config_files.h"
#include "platform/base/text.h"

namespace marchland::editor {
namespace {

template <class Value, class Write>
std::string FormatLuaTable(std::string_view name, const CellLayer<Value>& layer, int side, Write write) {
    // The name returns in the last line: "local X =", "{", a line such as "[30007]=1," for each
    // cell, "}" and "return X".
    std::string text = fmt::format("local {0} = {1}{{{1}", name, LINE_END);
    for (const auto& [key, value] : layer.Entries()) {
        // A layer can still hold cells from before its map was made smaller.
        if (!Cell::OfKey(key).IsWithin(side)) continue;
        text.append("[").append(std::to_string(key)).append("]=").append(write(key, value)).append(",") += LINE_END;
    }
    text += fmt::format("}}{}return {}", LINE_END, name);
    return text;
}

/// Lua has no plus sign before a number.
bool IsLuaInteger(std::string_view field) { return ParseInt64(field) && field.find('+') == field.npos; }

std::string AsLuaList(CellKey key, const std::string& attributes) {
    std::vector<std::string_view> fields = Split(attributes, ',');
    // Taken before the pop below: "5," is down to one field after it but has its comma already,
    // and "{5,,}" is not Lua. A plain "5" gives "{5,}".
    const bool isSingle = fields.size() == 1;
    // Only the check loses the blank last field. "3,1,2,5," is written with its comma, which Lua
    // allows at the end of a table.
    if (!isSingle && Trim(fields.back()).empty()) fields.pop_back();
    if (!std::ranges::all_of(fields, IsLuaInteger)) {
        const Cell cell = Cell::OfKey(key);
        Fail("the big cell {} ({},{}) holds \"{}\", which is not a list of whole numbers", key, cell.x, cell.z,
             attributes);
    }
    return fmt::format("{{{}{}}}", attributes, isSingle ? "," : "");
}

/// Unlike ReplaceFile() it makes no folder: one that is missing was mistyped, and the game would never look there.
void WriteModule(const std::string& path, std::string_view source) {
    Within(fmt::format("\"{}\" was not written", path), [&] {
        if (!IsFolder(FolderOf(path))) Fail("its folder does not exist");
        FileDraft draft(path);
        draft.Write(source);
        draft.Commit();
    });
}

template <class Layer>
void ExportLayer(const std::vector<ExportFolder>& folders, bool (ExportFolder::*takes)() const, const std::string& name,
                 const Layer& layer, int side) {
    // Formatted once, before the first folder is touched, so attributes that are refused leave
    // this layer's files as they were.
    const std::string source = Within(name + " was not exported", [&] { return FormatModule(name, layer, side); });
    for (const ExportFolder& folder : folders) {
        if ((folder.*takes)()) WriteModule(fmt::format("{}/{}.lua", folder.path, name), source);
    }
}

}  // namespace

std::vector<ExportFolder> ParseFolderList(std::string_view bytes) {
    const std::string text = DecodeText(bytes);
    std::vector<ExportFolder> folders;
    for (const std::string_view path : Split(text, ' ')) {
        // Two blanks in a row leave an empty path between them.
        if (!path.empty()) folders.push_back({std::string(path)});
    }
    return folders;
}

std::string FormatModule(std::string_view name, const NumberLayer& layer, int side) {
    return FormatLuaTable(name, layer, side, [](CellKey, std::int32_t value) { return std::to_string(value); });
}

std::string FormatModule(std::string_view name, const TextLayer& layer, int side) {
    return FormatLuaTable(name, layer, side, AsLuaList);
}

void ExportModules(const std::vector<ExportFolder>& folders, const std::string& id, const MapLayers& layers) {
    // Goes first, so these modules are already written if the big layer then turns out to hold a
    // bad cell.
    ExportLayer(folders, &ExportFolder::TakesSmallLayer, "MapNotPlace_" + id + "Cfg", layers.cfgMap, layers.MAX_NUM);
    ExportLayer(folders, &ExportFolder::TakesBigLayer, "MapDivide_" + id + "Cfg", layers.bigCfgMap, layers.BIG_MAX_NUM);
}

}  // namespace marchland::editor
