#pragma once

#include <cstdint>

namespace marchland::editor {

/// x * 10000 + z: how files and scripts name a cell.
using CellKey = std::int32_t;

/// Coordinates below this have a key of their own, so no map is larger.
inline constexpr int KEY_STRIDE = 10000;
/// In cells.
inline constexpr int BIG_CELL_SIDE = 4;

/// A square of the grid: a cell, or in the big layer a big cell. The coordinates are wide enough for any place that a
/// view or a brush can reach.
struct Cell {
    static Cell OfKey(CellKey key) { return {key / KEY_STRIDE, key % KEY_STRIDE}; }

    CellKey Key() const { return static_cast<CellKey>(x * KEY_STRIDE + z); }
    /// Whether it lies in the square of that side at the origin.
    bool IsWithin(std::int64_t side) const { return x >= 0 && x < side && z >= 0 && z < side; }
    Cell operator+(Cell other) const { return {x + other.x, z + other.z}; }
    Cell operator-(Cell other) const { return {x - other.x, z - other.z}; }
    bool operator==(const Cell&) const = default;

    std::int64_t x = 0;
    std::int64_t z = 0;
};

/// The cells from `first` to `last`, both included. It is empty when `last` comes first along either axis.
struct CellRange {
    /// The part that lies in the square of that side at the origin.
    CellRange Within(std::int64_t side) const;
    std::int64_t Count() const;

    /// By x, and within each x by z.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (std::int64_t x = first.x; x <= last.x; ++x) {
            for (std::int64_t z = first.z; z <= last.z; ++z) visit(Cell{x, z});
        }
    }

    Cell first;
    Cell last;
};

}  // namespace marchland::editor
