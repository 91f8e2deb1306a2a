/*
 * Loads and saves the three layers of a map, each as a JSON object in a file of its own. Loading
 * goes through ParseLayer(), which drops cells beyond the map's side, and saving through
 * FormatLayerJson(), which writes entries in the layer's order. One bad file ends a load, while a
 * save goes on to the remaining files.
 */
#include "editor/data/layer_files.h"

#include "editor/data/config_files.h"
#include "platform/base/console.h"
#include "platform/base/text.h"

namespace marchland::editor {
namespace {

struct LayerPaths {
    LayerPaths(const std::string& folder, const std::string& id)
        : small(fmt::format("{}sceneObj_{}Cfg.json", folder, id)),
          big(fmt::format("{}sceneBigObj_{}Cfg.json", folder, id)),
          lt(fmt::format("{}Lt_{}Cfg.json", folder, id)) {}

    std::string small, big, lt;
};

template <class Value, class Read>
CellLayer<Value> ParseLayer(std::string_view bytes, int side, Read read) {
    const Json object = ParseObject(bytes);
    CellLayer<Value> layer;
    layer.Reserve(object.AsObject().size());
    for (const auto& member : object.AsObject()) {
        // The value is read before the key is looked at, so one of the wrong kind is an Error even
        // under a key that would be passed over.
        const Value value = Within([&] { return "cell " + member.first; }, [&] { return read(member.second); });
        const std::optional<CellKey> key = ParseInt(member.first);
        // With side 4000 the key 12345678 is the cell (1234,5678) and is dropped for its z. A
        // negative key gives a negative coordinate and is dropped too.
        if (key && Cell::OfKey(*key).IsWithin(side)) layer.Set(*key, value);
    }
    return layer;
}

/// As Json::Indented() would, but without first making a value of each of what may be millions of cells.
template <class Value, class Write>
std::string FormatLayerJson(const CellLayer<Value>& layer, Write write) {
    // Without entries the pop_back() below would take the opening brace instead of a comma.
    if (layer.Entries().empty()) return "{}";
    std::string text = "{";
    for (const auto& [key, value] : layer.Entries()) {
        // The cell (3,7) with the value 1 becomes the line "30007": 1, and a comma.
        text.append(LINE_END).append("  \"").append(std::to_string(key)).append("\": ").append(write(value)) += ',';
    }
    text.pop_back();
    text.append(LINE_END) += '}';
    return text;
}

}  // namespace

NumberLayer ParseNumberLayer(std::string_view bytes, int side) {
    return ParseLayer<std::int32_t>(bytes, side, [](const Json& value) { return value.AsInt(); });
}

TextLayer ParseTextLayer(std::string_view bytes, int side) {
    return ParseLayer<std::string>(bytes, side, [](const Json& value) { return value.AsText(); });
}

std::string FormatLayer(const NumberLayer& layer) {
    return FormatLayerJson(layer, [](std::int32_t value) { return std::to_string(value); });
}

std::string FormatLayer(const TextLayer& layer) {
    // Goes through Json for the quotes and escapes that the text needs.
    return FormatLayerJson(layer, [](const std::string& value) { return Json(value).Indented(); });
}

MapLayers LoadLayers(const std::string& folder, const std::string& id, int side) {
    const auto load = [](const std::string& path, auto& layer, auto parse, int limit) {
        auto read = ReadIfPresent(path, [&](std::string_view bytes) { return parse(bytes, limit); });
        // Without a file the layer stays empty, as it was made.
        if (read) layer = std::move(*read);
    };
    const LayerPaths paths(folder, id);
    MapLayers layers;
    // Comes before the loads, which take their limits from it. A side of 10 gives 3 big cells a
    // side, the last one partly beyond the map.
    layers.SetSize(side);
    load(paths.small, layers.cfgMap, ParseNumberLayer, layers.MAX_NUM);
    load(paths.big, layers.bigCfgMap, ParseTextLayer, layers.BIG_MAX_NUM);
    load(paths.lt, layers.cfgMapLT, ParseNumberLayer, layers.MAX_NUM);
    return layers;
}

std::vector<std::string> SaveLayers(const std::string& folder, const std::string& id, const MapLayers& layers) {
    std::vector<std::string> failures;
    const auto save = [&](const std::string& path, const auto& layer) {
        try {
            // Cells beyond the map's side are written as well; it is the next load that drops
            // them.
            ReplaceFile(path, FormatLayer(layer));
            Console::Info("Gen Config success!");
        } catch (const Error& error) {
            failures.emplace_back(error.what());
        }
    };
    const LayerPaths paths(folder, id);
    save(paths.small, layers.cfgMap);
    save(paths.big, layers.bigCfgMap);
    save(paths.lt, layers.cfgMapLT);
    return failures;
}

}  // namespace marchland::editor
