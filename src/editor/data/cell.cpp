/*
 * Clips a range of cells to the map's square and counts it; a range wholly outside comes back with
 * `last` before `first`, which counts as 0.
 */
#include "editor/data/cell.h"

#include <algorithm>

namespace marchland::editor {

CellRange CellRange::Within(std::int64_t side) const {
    constexpr std::int64_t ORIGIN = 0;
    return {{std::max(first.x, ORIGIN), std::max(first.z, ORIGIN)},
            {std::min(last.x, side - 1), std::min(last.z, side - 1)}};
}

std::int64_t CellRange::Count() const {
    if (last.x < first.x || last.z < first.z) return 0;
    return (last.x - first.x + 1) * (last.z - first.z + 1);
}

}  // namespace marchland::editor
