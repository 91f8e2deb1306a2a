/*
 * Turns JSON arrays of numbers into compact text and back: a kind, a width, a colon, then the
 * base64 of 32-bit words, low byte first. PackArrays() walks a document and offers each array to
 * PackNumbers(), which either encodes all of it or declines. To read, a caller learns the number
 * of elements from PackedCount(), provides room for them, and calls UnpackFloats() or
 * UnpackInts(). These check the header and the exact size before DecodeBase64() writes straight
 * into the caller's memory.
 */
#include "platform/base/packed_numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/error.h"

namespace marchland {
namespace {

// Both prefixes must have the same length, since the readers skip FLOATS.size() characters for
// either.
constexpr std::string_view FLOATS = "f32x";
constexpr std::string_view INTEGERS = "i32x";
/// The numbers of a matrix.
constexpr std::size_t MAX_WIDTH = 16;
constexpr std::size_t NUMBER_SIZE = 4;

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
/// For each place in a group of four digits, what each character adds to the group's 24 bits: NOT_A_DIGIT for one that
/// is none, so that one test finds it among the four.
constexpr std::uint32_t NOT_A_DIGIT = 1U << 31;
// Built at compile time. "B" has the value 1, so it adds 1 << 18 in the first place and 1 in the
// last. No digit reaches beyond bit 23, so the mark in bit 31 cannot be mistaken for a value. "="
// is marked as well, which refuses padding anywhere but at the end.
constexpr auto PLACED_VALUES = [] {
    std::array<std::array<std::uint32_t, 256>, 4> values{};
    for (std::size_t place = 0; place < 4; ++place) {
        values[place].fill(NOT_A_DIGIT);
        for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
            values[place][static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint32_t>(i) << (18 - 6 * place);
        }
    }
    return values;
}();

// The view points into the text that was read, which must outlive the header.
struct Header {
    bool whole = false;
    std::size_t width = 0;
    /// The base64 text.
    std::string_view digits;
};

Header ReadHeader(std::string_view text) {
    Header header;
    header.whole = text.starts_with(INTEGERS);
    if (!header.whole && !text.starts_with(FLOATS)) Fail("expected packed numbers, such as \"f32x16:...\"");
    const std::size_t colon = text.find(':');
    // Without a colon this takes the rest of the text, which is harmless, as the test below
    // refuses it.
    const std::string_view width = text.substr(FLOATS.size(), colon - FLOATS.size());
    // The number must fill the whole space before the colon: "3a" stops early, an empty width is
    // an error, and the test for a leading zero refuses both "0" and "03".
    const auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), header.width);
    if (colon == text.npos || error != std::errc() || end != width.data() + width.size() || width.starts_with('0') ||
        header.width > MAX_WIDTH) {
        Fail("packed numbers begin with \"f32x\" or \"i32x\", a width from 1 to {} and \":\"", MAX_WIDTH);
    }
    header.digits = text.substr(colon + 1);
    return header;
}

/// The size of what the base64 text stands for.
std::size_t DecodedSize(std::string_view digits) {
    if (digits.size() % 4 != 0) Fail("the packed numbers are cut short: their base64 has {} digits", digits.size());
    // Eight digits stand for six bytes; when they end in "==", for four.
    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    return digits.size() / 4 * 3 - padding;
}

// Names the first character that is no digit. There must be one at or after `from`, or the loop
// would run past the end. The table of the first place serves for all, as the same characters are
// marked in each.
[[noreturn]] void FailAtDigit(std::string_view digits, std::size_t from) {
    std::size_t at = from;
    while (PLACED_VALUES[0][static_cast<unsigned char>(digits[at])] != NOT_A_DIGIT) ++at;
    Fail("the packed numbers are damaged: their base64 has \"{}\" at {}", digits.substr(at, 1), at);
}

/// The 24 bits of a group of four digits, with NOT_A_DIGIT set when one of them is none.
std::uint32_t GroupAt(const unsigned char* text) {
    // Each digit has six bits of its own, so OR adds them up, and a mark from any of the four
    // survives.
    return PLACED_VALUES[0][text[0]] | PLACED_VALUES[1][text[1]] | PLACED_VALUES[2][text[2]] |
           PLACED_VALUES[3][text[3]];
}

/// Writes DecodedSize() bytes.
void DecodeBase64(std::string_view digits, unsigned char* bytes) {
    const std::size_t padding = digits.size() * 3 / 4 - DecodedSize(digits);
    const auto* text = reinterpret_cast<const unsigned char*>(digits.data());
    // A padded last group is left to the end of the function, because its "=" would count as
    // damage in the loops.
    const std::size_t whole = padding == 0 ? digits.size() : digits.size() - 4;
    std::size_t at = 0;
    // Two groups at a time, stored as one word of eight bytes whose last two the next groups write again: so this
    // stops while another group follows.
    for (; at + 12 <= whole; at += 8) {
        const std::uint64_t first = GroupAt(text + at);
        const std::uint64_t second = GroupAt(text + at + 4);
        if ((first | second) & NOT_A_DIGIT) FailAtDigit(digits, at);
        // The six bytes fill the top of the word, the first one highest. Swapped on a
        // little-endian machine, they lie in memory in reading order. With 16 digits, this loop
        // runs once and leaves eight digits to the next.
        std::uint64_t word = first << 40 | second << 16;
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        std::memcpy(bytes, &word, sizeof word);
        bytes += 6;
    }
    for (; at < whole; at += 4) {
        const std::uint32_t bits = GroupAt(text + at);
        if (bits & NOT_A_DIGIT) FailAtDigit(digits, at);
        bytes[0] = static_cast<unsigned char>(bits >> 16);
        bytes[1] = static_cast<unsigned char>(bits >> 8);
        bytes[2] = static_cast<unsigned char>(bits);
        bytes += 3;
    }
    if (padding == 0) return;
    std::uint32_t bits = 0;
    // Reads only the digits before the padding: for "QQ==", 16 << 18 | 16 << 12 is 0x410000, whose
    // top byte is 65.
    for (std::size_t place = 0; place < 4 - padding; ++place) bits |= PLACED_VALUES[place][text[whole + place]];
    if (bits & NOT_A_DIGIT) FailAtDigit(digits, whole);
    for (std::size_t i = 0; i < 3 - padding; ++i) bytes[i] = static_cast<unsigned char>(bits >> (16 - 8 * i));
}

std::string EncodeBase64(std::span<const unsigned char> bytes) {
    std::string digits;
    digits.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < count; ++i) group |= std::uint32_t{bytes[at + i]} << (16 - 8 * i);
        // A group of `count` bytes needs count + 1 digits, and "=" fills the rest. The single byte
        // 65 gives "QQ==".
        for (std::size_t i = 0; i < 4; ++i) digits += i <= count ? ALPHABET[group >> (18 - 6 * i) & 63] : '=';
    }
    return digits;
}

/// Fills `numbers` with the 32-bit words, in the order of the machine.
template <class Number>
void Decode(const Header& header, std::span<Number> numbers) {
    // DecodeBase64() knows nothing of the room it has, so this check is what keeps it within
    // `numbers`.
    if (numbers.size_bytes() != DecodedSize(header.digits)) Fail("the packed numbers are not the size that was asked");
    DecodeBase64(header.digits, reinterpret_cast<unsigned char*>(numbers.data()));
    if constexpr (std::endian::native == std::endian::big) {
        for (Number& number : numbers) {
            auto* bytes = reinterpret_cast<unsigned char*>(&number);
            std::reverse(bytes, bytes + NUMBER_SIZE);
        }
    }
}

Header RequireWidth(std::string_view text, std::size_t width) {
    const Header header = ReadHeader(text);
    if (header.width != width) Fail("expected packed numbers {} to an element, got {}", width, header.width);
    return header;
}

/// What AsFloat() reads, or none when it refuses the number.
std::optional<float> FloatOf(const Json& number) {
    try {
        return number.AsFloat();
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

// Looks only at the beginning: a kind, at least one decimal digit and a colon. The range of the
// width and the base64 are left to the functions that unpack.
bool IsPackedNumbers(std::string_view text) {
    if (!text.starts_with(FLOATS) && !text.starts_with(INTEGERS)) return false;
    const std::size_t colon = text.find_first_not_of("0123456789", FLOATS.size());
    return colon != FLOATS.size() && colon != text.npos && text[colon] == ':';
}

// Packs a flat array with width 1, or an array of equally long arrays with their length as the
// width. `minimum` counts single numbers, so ten triples count as 30. An empty array is never
// packed, even with a minimum of 0.
std::optional<std::string> PackNumbers(const Json& array, std::size_t minimum) {
    if (!array.IsArray()) return std::nullopt;
    const Json::Array& elements = array.AsArray();
    std::vector<const Json*> numbers;
    std::size_t width = 1;
    if (!elements.empty() && elements.front().IsArray()) {
        width = elements.front().AsArray().size();
        if (width == 0 || width > MAX_WIDTH) return std::nullopt;
        for (const Json& element : elements) {
            if (!element.IsArray() || element.AsArray().size() != width) return std::nullopt;
            for (const Json& number : element.AsArray()) numbers.push_back(&number);
        }
    } else {
        // An array further on in a list that begins with something else lands here too, and the
        // test for numbers below declines it.
        for (const Json& number : elements) numbers.push_back(&number);
    }
    if (numbers.size() < std::max<std::size_t>(minimum, 1) ||
        !std::ranges::all_of(numbers, [](const Json* number) { return number->IsNumber(); })) {
        return std::nullopt;
    }

    // Whole doubles count as integers, so [1.0, 2] is packed as i32x. A single fraction or large
    // number makes the entire array floats, which rounds each number to the nearest float.
    const bool whole = std::ranges::all_of(numbers, [](const Json* number) { return number->IsInt(); });
    std::vector<unsigned char> bytes;
    bytes.reserve(numbers.size() * NUMBER_SIZE);
    for (const Json* number : numbers) {
        std::uint32_t word = 0;
        if (whole) {
            word = std::bit_cast<std::uint32_t>(number->AsInt());
        } else if (const std::optional<float> value = FloatOf(*number)) {
            word = std::bit_cast<std::uint32_t>(*value);
        } else {
            // One number too large for a float leaves the whole array as it was.
            return std::nullopt;
        }
        // Shifting puts the low byte first on any machine; Decode() reverses the bytes on a
        // big-endian one.
        for (std::size_t i = 0; i < NUMBER_SIZE; ++i) bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
    }
    return fmt::format("{}{}:{}", whole ? INTEGERS : FLOATS, width, EncodeBase64(bytes));
}

std::optional<Json> PackArrays(const Json& document, std::size_t minimum) {
    bool packedAny = false;
    // A lambda cannot name itself, so it is passed to itself as `self` to go down the levels.
    const auto pack = [&](const auto& self, const Json& value) -> Json {
        if (value.IsObject()) {
            Json::Members members;
            for (const auto& [name, member] : value.AsObject()) members.emplace_back(name, self(self, member));
            return members;
        }
        if (!value.IsArray()) return value;
        // The outer array is tried before its elements, so a list of triples becomes one text. If
        // it is declined, each element gets its own chance: [[1,2,3],[4,5]] can become two texts
        // within an array.
        if (std::optional<std::string> packed = PackNumbers(value, minimum)) {
            packedAny = true;
            return std::move(*packed);
        }
        Json::Array elements;
        for (const Json& element : value.AsArray()) elements.push_back(self(self, element));
        return elements;
    };
    Json packed = pack(pack, document);
    // Tells the caller that nothing changed, so the document can be used as it is.
    if (!packedAny) return std::nullopt;
    return packed;
}

std::size_t PackedCount(std::string_view text, std::size_t width) {
    const Header header = RequireWidth(text, width);
    const std::size_t size = DecodedSize(header.digits);
    // For width 3 an element takes 12 bytes, so 48 digits without padding, 36 bytes, make 3
    // elements. A width of 0 cannot reach this division, since no header that was accepted has it.
    if (size % (NUMBER_SIZE * width) != 0) Fail("the packed numbers end within an element");
    return size / (NUMBER_SIZE * width);
}

void UnpackFloats(std::string_view text, std::size_t width, std::span<float> numbers) {
    const Header header = RequireWidth(text, width);
    if (header.whole) {
        static_assert(sizeof(float) == sizeof(std::int32_t));
        // The integers are first decoded into the floats' own memory, then converted one by one in
        // place, which saves a second buffer. Copying the bytes out reads them as an integer
        // without breaking the aliasing rules.
        Decode(header, numbers);
        for (float& number : numbers) {
            std::int32_t whole = 0;
            std::memcpy(&whole, &number, sizeof whole);
            number = static_cast<float>(whole);
        }
        return;
    }
    Decode(header, numbers);
    // Any 32 bits may come out of the text, infinity and NaN included. The message names the
    // element, not the number: at width 3, number 7 is in element 2.
    const auto infinite = std::ranges::find_if(numbers, [](float number) { return !std::isfinite(number); });
    if (infinite != numbers.end()) {
        Fail("[{}]: expected a number that fits a float, got {}", (infinite - numbers.begin()) / width, *infinite);
    }
}

void UnpackInts(std::string_view text, std::size_t width, std::span<std::int32_t> numbers) {
    const Header header = RequireWidth(text, width);
    // Floats are refused even if they are all whole, whereas UnpackFloats() takes both kinds.
    if (!header.whole) Fail("expected packed integers, \"i32x{}:...\", got packed floats", width);
    Decode(header, numbers);
}

}  // namespace marchland
