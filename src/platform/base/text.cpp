/*
 * Turns text into numbers and back, cuts and edits strings, and converts between UTF-8, UTF-16 and
 * UTF-32. Numbers are parsed by one template, with a second try at double precision for tiny
 * floats. WithValidUtf8() takes characters with TakeCodePoint() and writes them with
 * AppendCodePoint(), which the wide decoder uses too, so bad input ends up as U+FFFD instead of an
 * error. Split() and Trim() return views into the caller's text, which must outlive them.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

#include <utf8cpp/utf8.h>

#include "platform/base/error.h"

namespace marchland {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // std::from_chars takes neither leading white space nor a plus sign, so both go first. A plus
    // before a minus stays, which makes "+-5" fail.
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12x" gives none, and so does an empty text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// An encoding whose units are wider than a byte.
struct WideEncoding {
    // Its length is also the width of a unit in bytes: 2 for UTF-16, 4 for UTF-32.
    std::string_view mark;
    bool bigEndian;
};

constexpr WideEncoding UTF16_LITTLE{"\xFF\xFE", false};
constexpr WideEncoding UTF16_BIG{"\xFE\xFF", true};
// The little-endian mark of UTF-16 is the beginning of that of UTF-32, so it is tried later.
constexpr WideEncoding WIDE_ENCODINGS[] = {
    {{"\xFF\xFE\0\0", 4}, false}, {{"\0\0\xFE\xFF", 4}, true}, UTF16_LITTLE, UTF16_BIG};

// Needs at least one whole unit in `bytes`. The most significant byte goes in first: little-endian
// 41 00 is read from the back and gives 0x41.
char32_t UnitAt(std::string_view bytes, const WideEncoding& encoding) {
    const std::size_t width = encoding.mark.size();
    char32_t unit = 0;
    for (std::size_t i = 0; i < width; ++i) {
        unit = unit << 8 | static_cast<unsigned char>(bytes[encoding.bigEndian ? i : width - 1 - i]);
    }
    return unit;
}

std::string DecodeWide(std::string_view bytes, const WideEncoding& encoding) {
    const std::size_t width = encoding.mark.size();
    std::string text;
    while (bytes.size() >= width) {
        char32_t codePoint = UnitAt(bytes, encoding);
        bytes.remove_prefix(width);
        // Each half of a surrogate pair carries 10 bits: D83D and DE00 give 0x3D << 10 | 0x200,
        // which is 0xF600, and so U+1F600. A half without its partner goes on alone, and
        // AppendCodePoint() replaces it.
        const bool opensPair = width == 2 && (codePoint & 0xFC00) == 0xD800 && bytes.size() >= width;
        if (opensPair && (UnitAt(bytes, encoding) & 0xFC00) == 0xDC00) {
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10 | (UnitAt(bytes, encoding) & 0x3FF));
            bytes.remove_prefix(width);
        }
        AppendCodePoint(text, codePoint);
    }
    // Input that ends inside a unit leaves a few bytes over, which together give one U+FFFD.
    if (!bytes.empty()) AppendCodePoint(text, REPLACEMENT);
    return text;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) { return utf8::is_valid(bytes.begin(), bytes.end()); }

std::string WithValidUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string text;
    while (!bytes.empty()) AppendCodePoint(text, TakeCodePoint(bytes));
    return text;
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return ParseNumber<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
    // std::from_chars also reads "inf" and "nan", which do not count as numbers here.
    if (const auto value = ParseNumber<float>(text)) return std::isfinite(*value) ? value : std::nullopt;
    // Too small for a float is still a number.
    const auto precise = ParseNumber<double>(text);
    // Too large and too small fail alike as floats, and the double tells them apart: 1e-60 rounds
    // to 0, while 1e60 is not below 1 and gives none.
    if (precise && std::abs(*precise) < 1) return static_cast<float>(*precise);
    return std::nullopt;
}

float RequireFloat(std::string_view text) {
    const std::optional<float> number = ParseFloat(text);
    if (!number) Fail("\"{}\" is not a number", text);
    return *number;
}

std::string FormatFloat(float value) {
    std::array<char, 32> digits{};
    return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr};
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
    // In a text of nothing but white space the search gives npos, which is limited to the size and
    // leaves an empty text. The search from the end then gives npos too, and adding 1 wraps it to
    // 0.
    text.remove_prefix(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
    return text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at 0 every time without shortening the text, and the loop
    // would not end.
    if (from.empty()) return std::string(text);
    std::string result;
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    result.append(text);
    return result;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lower;
}

char32_t TakeCodePoint(std::string_view& text) {
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    // The length of a well-formed sequence that begins with this byte, and the range that its second byte must lie in;
    // every later byte lies in 80 to BF. A lead byte that begins none has length 0.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // shorter forms
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // shorter forms
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // Later bytes add 6 bits each, so E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    std::size_t taken = 1;
    for (; taken < length && taken < text.size(); ++taken) {
        const unsigned char next = byteAt(taken);
        if (next < low || next > high) break;
        codePoint = codePoint << 6 | (next & 0x3F);
        // Only the second byte has a narrowed range.
        low = 0x80, high = 0xBF;
    }
    // A sequence cut short goes as a whole, so that the byte that cut it begins the next character.
    text.remove_prefix(taken);
    // E2 82 41 stops after two bytes and gives U+FFFD, and 41 is left for the next call. With
    // length 0 the single byte taken never matches, so it is replaced too.
    return taken == length ? codePoint : REPLACEMENT;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    const bool valid = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    // The unchecked writer does not test its input, so the code point is checked first.
    utf8::unchecked::append(valid ? codePoint : REPLACEMENT, std::back_inserter(text));
}

std::u16string ToUtf16(std::string_view text) {
    const std::string valid = WithValidUtf8(text);
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    // The units are looked at as bytes in the machine's own order, so that DecodeWide() can pair
    // surrogates here as well.
    const std::string_view bytes(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
    return DecodeWide(bytes, std::endian::native == std::endian::big ? UTF16_BIG : UTF16_LITTLE);
}

std::string DecodeText(std::string_view bytes) {
    for (const WideEncoding& encoding : WIDE_ENCODINGS) {
        if (bytes.starts_with(encoding.mark)) return DecodeWide(bytes.substr(encoding.mark.size()), encoding);
    }
    constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
    if (bytes.starts_with(UTF8_MARK)) bytes.remove_prefix(UTF8_MARK.size());
    return WithValidUtf8(bytes);
}

}  // namespace marchland
