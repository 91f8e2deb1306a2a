#include "editor/data/attributes.h"

#include <span>

#include <fmt/format.h>

#include "platform/base/text.h"

namespace marchland::editor {
namespace {

std::string MergeUpdateAreas(std::span<const std::string_view> old, const std::vector<std::string_view>& painted) {
    std::string merged;
    for (std::size_t place = 0; place < painted.size(); ++place) {
        const std::string_view id = painted[place].empty() && place < old.size() ? old[place] : painted[place];
        merged += id;
        if (!id.empty() && place + 1 < painted.size()) merged += ',';
    }
    for (std::size_t place = painted.size(); place < old.size(); ++place) merged.append(",").append(old[place]);
    return merged;
}

}  // namespace

std::string AttributeBrush::Merge(std::string_view old) const {
    std::vector<std::string_view> fields = Split(old.empty() ? NO_ATTRIBUTES : old, ',');
    if (fields.size() < FIRST_UPDATE_FIELD) fields.resize(FIRST_UPDATE_FIELD, "0");
    const auto field = [&](std::size_t index, bool selected, int id) {
        return selected ? std::to_string(id) : std::string(fields[index]);
    };
    const auto updateAreas = std::span(fields).subspan(FIRST_UPDATE_FIELD);
    return fmt::format("{},{},{},{}", field(0, areaSelected, areaId), field(1, surfaceSelected, surfaceId),
                       field(2, weatherSelected, weatherId),
                       updateAreaSelected ? MergeUpdateAreas(updateAreas, Split(updateAreaId, ','))
                                          : fmt::to_string(fmt::join(updateAreas, ",")));
}

}  // namespace marchland::editor
