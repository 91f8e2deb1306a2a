/*
 * Pins down two pure functions over a cell's comma-separated attributes: Merge, which paints a
 * brush's fields into the old text, and LookOfAttributes, which picks a cell's colour and label.
 * The first three fields are area, surface and weather, and the update areas follow from the
 * fourth on.
 */
#include "editor/data/attributes.h"

#include <gtest/gtest.h>

#include "editor/data/cell_look.h"

namespace marchland::editor {
namespace {

AttributeBrush Updating(const char* ids) { return {.updateAreaSelected = true, .updateAreaId = ids}; }

TEST(Attributes, TheBrushWritesOnlyItsSelectedFields) {
    // Missing fields before the painted one are filled with 0, so "5" painted with update area 7
    // becomes "5,0,0,7". An empty item in the brush's list keeps the old value in its place:
    // "7,,9" over "4,5" gives "7,5,9", but over "4" alone it gives "7,9".
    const struct {
        AttributeBrush brush;
        const char* old;
        const char* merged;
    } cases[] = {
        {{.areaId = 4, .surfaceId = 5, .weatherId = 6, .updateAreaId = "7"}, "", "0,0,0,0"},
        {{.areaSelected = true, .areaId = 9}, "1,2,3,4,5", "9,2,3,4,5"},
        {{.surfaceSelected = true, .surfaceId = 8, .weatherSelected = true, .weatherId = -7}, "1,2,3,4", "1,8,-7,4"},
        {Updating("7"), "1,2,3,4,5", "1,2,3,7,5"},
        {Updating("7,,9"), "1,2,3,4,5", "1,2,3,7,5,9"},
        {Updating("7,,9"), "1,2,3,4", "1,2,3,7,9"},
        {Updating("7,"), "1,2,3", "1,2,3,7,"},
        {Updating("7"), "5", "5,0,0,7"},
        {{.weatherSelected = true, .weatherId = 2}, "5,1", "5,1,2,"},
    };
    for (const auto& each : cases) EXPECT_EQ(each.brush.Merge(each.old), each.merged);
}

TEST(Attributes, ABigCellIsColouredByTheChosenField) {
    constexpr Color YELLOW{1, 235 / 255.0f, 4 / 255.0f, 1};
    constexpr Color ORANGE{1, 165 / 255.0f, 0, 1};
    // A missing field, or a value that is not a positive number, leaves the cell gray. Highlighted
    // ids are compared as numbers, so "08" finds 8, and only from the fourth field on, so "3" does
    // not match the area. When several match, the cell's own order decides: "2,8" takes the colour
    // of 2 although the list names 8 first.
    const struct {
        const char* attributes;
        Coloring coloring;
        const char* highlighted;
        CellLook look;
    } cases[] = {
        {"3,1,2,5", Coloring::Nothing, "", {CELL_GRAY, "3,1,2,5"}},
        {"3,1,2,5", Coloring::Area, "", {YELLOW, "3"}},
        {"0,1,2,5", Coloring::Area, "", {CELL_GRAY, "0,1,2,5"}},
        {"3,13,2,5", Coloring::Surface, "", {CELL_GREEN, "13"}},
        {"3,1,2,5", Coloring::Weather, "", {CELL_RED, "2"}},
        {"-3,1,2,5", Coloring::Area, "", {CELL_GRAY, "-3"}},
        {"x,1,2,5", Coloring::Area, "", {CELL_GRAY, "x"}},
        {"5", Coloring::Weather, "", {CELL_GRAY, "5"}},
        {"3,1,2,5,8", Coloring::UpdateAreas, "08", {ORANGE, "5,8"}},
        {"3,1,2,2,8", Coloring::UpdateAreas, "8,,2", {CELL_RED, "2,8"}},
        {"3,1,2,5,8", Coloring::UpdateAreas, "3", {CELL_GRAY, "3,1,2,5,8"}},
        {"3,1,2,5,", Coloring::UpdateAreas, "", {CELL_GRAY, "3,1,2,5,"}},
        {"3,1,2,5", Coloring{5}, "", {CELL_GRAY, ""}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(LookOfAttributes(each.attributes, each.coloring, each.highlighted), each.look) << each.attributes;
    }
}

}  // namespace
}  // namespace marchland::editor
