#pragma once

#include "editor/data/cell_layer.h"

namespace marchland::editor {

/// All that is painted on one map.
struct MapLayers {
    /// Makes the limits those of a map with that many cells a side.
    void SetSize(int side) {
        MAX_NUM = side;
        BIG_MAX_NUM = (side + BIG_CELL_SIDE - 1) / BIG_CELL_SIDE;
    }

    /// The small layer: 1 for a cell on which nothing may be placed.
    NumberLayer cfgMap;
    /// The big layer: the attribute string of each big cell that has one.
    TextLayer bigCfgMap;
    /// The LT layer: an id for each cell that has one.
    NumberLayer cfgMapLT;

    /// The side of the map in cells, and in big cells. A layer may hold cells beyond it, until it is next loaded.
    int MAX_NUM = 4000;
    int BIG_MAX_NUM = 1000;
};

}  // namespace marchland::editor
