/*
 * Turns a big cell's attribute string into a fill colour and a label. LookOfAttributes() picks the
 * field or the update areas that the colouring asks for; a field that is missing or "0", and a
 * cell with no highlighted area, come out gray and labelled with the whole string.
 */
#include "editor/data/cell_look.h"

#include "editor/data/attributes.h"
#include "platform/base/text.h"

namespace marchland::editor {
namespace {

CellLook Uncolored(std::string_view attributes) { return {CELL_GRAY, std::string(attributes)}; }

CellLook LookByField(std::string_view attributes, std::size_t index) {
    const std::vector<std::string_view> fields = Split(attributes, ',');
    if (index >= fields.size() || fields[index] == "0") return Uncolored(attributes);
    return {ColorOfId(ParseInt(fields[index])), std::string(fields[index])};
}

CellLook LookByUpdateAreas(std::string_view attributes, std::string_view highlighted) {
    const std::vector<std::string_view> fields = Split(attributes, ',');
    const std::vector<std::string_view> wanted = Split(highlighted, ',');
    for (std::size_t index = FIRST_UPDATE_FIELD; index < fields.size(); ++index) {
        const std::optional<int> id = ParseInt(fields[index]);
        for (const std::string_view entry : wanted) {
            // Two texts that are no numbers would compare equal as empty optionals, hence the test
            // of `id`.
            if (!id || id != ParseInt(entry)) continue;
            // The fields are views into `attributes`, so this runs from the fourth field to the
            // end: "3,1,2,5,8" with 8 highlighted is labelled "5,8".
            return {ColorOfId(id), std::string(fields[FIRST_UPDATE_FIELD].begin(), attributes.end())};
        }
    }
    return Uncolored(attributes);
}

}  // namespace

// An empty optional compares less than 0, so it is never read here. Id 14 takes entry 14 % 12 = 2.
Color ColorOfId(std::optional<int> id) { return id >= 0 ? colorArr[*id % colorArr.size()] : CELL_GRAY; }

CellLook LookOfAttributes(std::string_view attributes, Coloring coloring, std::string_view highlighted) {
    switch (coloring) {
        case Coloring::Nothing:
            return Uncolored(attributes);
        case Coloring::Area:
            return LookByField(attributes, 0);
        case Coloring::Surface:
            return LookByField(attributes, 1);
        case Coloring::Weather:
            return LookByField(attributes, 2);
        case Coloring::UpdateAreas:
            return LookByUpdateAreas(attributes, highlighted);
    }
    return {};
}

}  // namespace marchland::editor
