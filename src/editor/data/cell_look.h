#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace marchland::editor {

constexpr Color FromBytes(float red, float green, float blue) { return {red / 255, green / 255, blue / 255, 1}; }

inline constexpr Color CELL_GRAY{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color CELL_GREEN{0, 1, 0, 1};
inline constexpr Color CELL_RED{1, 0, 0, 1};

/// The colours of ids, which repeat after the twelfth.
inline constexpr std::array colorArr{FromBytes(0, 0, 255),   FromBytes(0, 255, 0),     FromBytes(255, 0, 0),
                                     FromBytes(255, 235, 4), FromBytes(255, 255, 255), FromBytes(125, 255, 255),
                                     FromBytes(255, 0, 255), FromBytes(0, 139, 139),   FromBytes(255, 165, 0),
                                     FromBytes(1, 1, 1),     FromBytes(131, 111, 255), FromBytes(250, 128, 114)};

/// Gray for a negative id and for none.
Color ColorOfId(std::optional<int> id);

struct CellLook {
    Color fill = CELL_GRAY;
    std::string label;

    bool operator==(const CellLook&) const = default;
};

/// What decides the colour of a big cell.
enum class Coloring { Nothing = 0, Area = 1, Surface = 2, Weather = 3, UpdateAreas = 4 };

/// The look of a big cell with those attributes. `highlighted` lists the update areas to colour, between commas.
CellLook LookOfAttributes(std::string_view attributes, Coloring coloring, std::string_view highlighted);

}  // namespace marchland::editor
