#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

namespace marchland {

/// Reads a territory buffer block by block. A block is a 32-bit count and that many items, all little-endian. One that
/// runs past the end of the buffer is an Error, before any room is made for it.
class TerritoryReader {
public:
    explicit TerritoryReader(std::string_view bytes) : _rest(bytes) {}

    /// Items of 16-bit x and z, in tenths of a unit.
    std::vector<Vector3> Points();
    /// 32-bit items.
    std::vector<int> Integers();
    /// Items of one UTF-8 character, whose number is u.
    std::vector<Vector2> Uvs();
    /// Three blocks: rectangles as a 16-bit column and row, then the x lines and the z lines between which those lie.
    /// Appends two triangles for each. An Error for a rectangle that lacks a line.
    void Rectangles(std::vector<Vector3>& vertices, std::vector<int>& triangles);

private:
    /// Begins a block whose items take at least `itemSize` bytes.
    std::size_t Count(std::size_t itemSize);
    void Require(std::uint64_t size) const;
    /// A block of 4-byte items, each turned into a T.
    template <class T, class Decode>
    std::vector<T> Words(Decode decode);

    std::string_view _rest;
    int _block = 0;
};

}  // namespace marchland
