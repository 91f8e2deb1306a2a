#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/data/map_layers.h"

// A layer's file is a JSON object from cell keys to values. `folder` ends in "/".
namespace marchland::editor {

/// These pass over members that name no cell of a map with that side. A value of another kind is an Error.
NumberLayer ParseNumberLayer(std::string_view bytes, int side);
TextLayer ParseTextLayer(std::string_view bytes, int side);

std::string FormatLayer(const NumberLayer& layer);
std::string FormatLayer(const TextLayer& layer);

/// A missing file gives an empty layer. One that cannot be used is an Error that names it.
MapLayers LoadLayers(const std::string& folder, const std::string& id, int side);
/// Writes each file that can be written, and returns what went wrong with the others.
[[nodiscard]] std::vector<std::string> SaveLayers(const std::string& folder, const std::string& id,
                                                  const MapLayers& layers);

}  // namespace marchland::editor
