#pragma once

#include <string>
#include <string_view>

// A big cell's attribute string is "area,surface,weather," and then any number of update areas: "3,1,2,5,8".
namespace marchland::editor {

/// What a big cell without an entry counts as. It is never stored.
inline constexpr std::string_view NO_ATTRIBUTES = "0,0,0,0";
inline constexpr std::size_t FIRST_UPDATE_FIELD = 3;

/// What the brush writes into a big cell. The fields that are not selected keep their values.
struct AttributeBrush {
    /// The attribute string after a stroke over `old`, which is empty for a cell that has none.
    std::string Merge(std::string_view old) const;

    bool areaSelected = false;
    int areaId = 0;
    bool surfaceSelected = false;
    int surfaceId = 0;
    bool weatherSelected = false;
    int weatherId = 0;
    bool updateAreaSelected = false;
    /// Separated by commas. An empty place keeps the cell's own id there.
    std::string updateAreaId = "0";
};

}  // namespace marchland::editor
