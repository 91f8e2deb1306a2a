/*
 * Decodes a buffer through a view, _rest, that shrinks from the front as blocks are read, so the
 * calls must follow the order of the blocks. Count opens a block and checks its size before its
 * list is allocated; Words then decodes items of fixed size, while Uvs takes characters of varying
 * length. Rectangles combines three blocks into corners and triangles.
 */
#include "rendering/territory/territory_reader.h"

#include <bit>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

constexpr std::size_t WORD_SIZE = 4;

std::uint32_t WordAt(const char* bytes) {
    static_assert(std::endian::native == std::endian::little);
    std::uint32_t word = 0;
    // Copied rather than read through a pointer, because a block of UTF-8 characters can leave the
    // next one at an unaligned address.
    std::memcpy(&word, bytes, WORD_SIZE);
    return word;
}

glm::ivec2 Halves(std::uint32_t word) {
    // The low half comes first and both keep their sign: 0xFFFF0005 gives (5, -1), which Points
    // turns into x = 0.5 and z = -0.1.
    return {static_cast<std::int16_t>(word), static_cast<std::int16_t>(word >> 16)};
}

/// The two lines on either side of a column or row.
Vector2 LinesAround(const std::vector<int>& lines, int index, std::string_view what) {
    if (index < 1 || index >= std::ssize(lines)) {
        Fail("a territory rectangle lies in {} {}, which is not between two of the {} lines", what, index,
             lines.size());
    }
    return {lines[index - 1], lines[index]};
}

}  // namespace

void TerritoryReader::Require(std::uint64_t size) const {
    if (size > _rest.size()) Fail("the territory buffer ends inside block {}", _block);
}

std::size_t TerritoryReader::Count(std::size_t itemSize) {
    ++_block;
    Require(WORD_SIZE);
    const std::uint64_t count = WordAt(_rest.data());
    _rest.remove_prefix(WORD_SIZE);
    // The product is taken in 64 bits, so a huge count cannot wrap around to a small size and
    // pass.
    Require(count * itemSize);
    return count;
}

template <class T, class Decode>
std::vector<T> TerritoryReader::Words(Decode decode) {
    std::vector<T> items(Count(WORD_SIZE));
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = decode(WordAt(_rest.data() + i * WORD_SIZE));
    _rest.remove_prefix(items.size() * WORD_SIZE);
    return items;
}

std::vector<Vector3> TerritoryReader::Points() {
    return Words<Vector3>([](std::uint32_t word) {
        const Vector2 point = Vector2(Halves(word)) / 10.0f;
        return Vector3(point.x, 0, point.y);
    });
}

std::vector<int> TerritoryReader::Integers() {
    return Words<int>([](std::uint32_t word) { return static_cast<int>(word); });
}

std::vector<Vector2> TerritoryReader::Uvs() {
    std::vector<Vector2> uvs(Count(1));
    for (Vector2& uv : uvs) {
        // Count has allowed for one byte per character, but earlier ones may have taken more, so
        // the buffer can run out here.
        Require(1);
        uv.x = static_cast<float>(TakeCodePoint(_rest));
    }
    return uvs;
}

void TerritoryReader::Rectangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    const std::vector<glm::ivec2> cells = Words<glm::ivec2>(Halves);
    const std::vector<int> xLines = Integers();
    const std::vector<int> zLines = Integers();
    vertices.reserve(vertices.size() + 4 * cells.size());
    triangles.reserve(triangles.size() + 6 * cells.size());
    for (const glm::ivec2& cell : cells) {
        const Vector2 x = LinesAround(xLines, cell.x, "column");
        const Vector2 z = LinesAround(zLines, cell.y, "row");
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{x[0], 0, z[0]}, {x[0], 0, z[1]}, {x[1], 0, z[0]}, {x[1], 0, z[1]}});
        // Both triangles share the diagonal from corner 1 to corner 2 and face up when the lines
        // ascend.
        for (const int corner : {0, 1, 2, 2, 1, 3}) triangles.push_back(first + corner);
    }
}

}  // namespace marchland
