#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/json.h"

// A document may hold a long array of numbers as one text, which costs a fraction of the array to parse, keep and
// read. "f32x16:" and then, in base64, the numbers as 32-bit little-endian floats, 16 to an element: the text that
// stands for an array of matrices. "i32x1:" stands for a flat array of 32-bit integers. A reader that takes an array of
// numbers, or of arrays of numbers, takes its packed form as well; the packer writes it.
namespace marchland {

/// Whether a text is meant as packed numbers: whether it begins like them, with a kind, a number and a colon. Its width
/// and its numbers may still be wrong.
bool IsPackedNumbers(std::string_view text);

/// The packed form of an array of at least `minimum` numbers, given flat or in arrays that are all as long, or none
/// when it is not such an array. Whole numbers that fit 32 bits are packed as integers; otherwise the numbers are
/// packed as the floats that a reader would make of them, and none when one of them does not fit a float.
std::optional<std::string> PackNumbers(const Json& array, std::size_t minimum);

/// The document, with every array of at least `minimum` numbers that PackNumbers() can pack in its packed form; none
/// when it has no such array.
std::optional<Json> PackArrays(const Json& document, std::size_t minimum);

/// How many elements a packed text holds, when they must have `width` numbers each. An Error names what is wrong: a
/// text that is not packed numbers, another width, damaged base64.
std::size_t PackedCount(std::string_view text, std::size_t width);
/// Writes the PackedCount() times `width` numbers of the text. Packed integers are read as floats. An Error names a
/// number that is not finite, and its element ("[3]: ...").
void UnpackFloats(std::string_view text, std::size_t width, std::span<float> numbers);
/// The same for integers, which are never read from packed floats.
void UnpackInts(std::string_view text, std::size_t width, std::span<std::int32_t> numbers);

}  // namespace marchland
