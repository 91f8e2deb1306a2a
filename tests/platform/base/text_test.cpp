/*
 * Covers the parsing and formatting of numbers, splitting and replacing, the decoding of text from
 * bytes, and MD5 digests.
 */
#include "platform/base/text.h"

#include <gmock/gmock.h>

#include "platform/base/md5.h"

namespace marchland {
namespace {

using namespace std::string_literals;

TEST(Text, NumbersAreWholeTextsWithinRange) {
    // Empty braces stand for no value. Blanks are allowed around a number but not inside it, and a
    // number outside the range of int is refused, not clamped.
    const std::pair<const char*, std::optional<int>> integers[] = {
        {" +12\r\n", 12}, {"-2147483648", INT32_MIN}, {"2147483648", {}}, {"+-1", {}}, {"1.0", {}}, {"1 2", {}},
        {"", {}}};
    for (const auto& [text, value] : integers) EXPECT_EQ(ParseInt(text), value) << text;

    // Too small a number rounds to 0, while one too large for a float is refused, as are the words
    // for infinity and not-a-number.
    const std::pair<const char*, std::optional<float>> floats[] = {{"0.5", 0.5f}, {"-.25e1", -2.5f}, {"1e-60", 0.f},
                                                                   {"1e39", {}},  {"nan", {}},       {"inf", {}},
                                                                   {"0,5", {}},   {" ", {}}};
    for (const auto& [text, value] : floats) EXPECT_EQ(ParseFloat(text), value) << text;

    EXPECT_EQ(FormatFloat(1), "1");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
}

TEST(Text, SplittingKeepsEmptyPiecesAndReplacingDoesNotRescan) {
    EXPECT_THAT(Split(",a,,b,", ','), testing::ElementsAre("", "a", "", "b", ""));
    // The replacement contains the text being sought, so looking again at what was just put in
    // would never end.
    EXPECT_EQ(ReplaceAll("a.b.", ".", ".."), "a..b..");
}

TEST(Text, FilesDecodeByTheirMarkAndBadBytesAreReplaced) {
    // The marks are those of UTF-8, UTF-16 and UTF-32. The little-endian UTF-32 mark begins with
    // the UTF-16 one, so the longer has to be tried first. In the fourth case half a surrogate
    // pair and a single last byte each become a replacement; in the sixth the value 0x110000 lies
    // just past the last code point.
    const std::pair<std::string, std::string> cases[] = {
        {"城😀", "城😀"},
        {"\xEF\xBB\xBF城", "城"},
        {"\xFF\xFE\xCE\x57\x3D\xD8\x00\xDE"s, "城😀"},
        {"\xFE\xFF\x57\xCE\xD8\x3D\x00\x21\x00"s, "城\uFFFD!\uFFFD"},
        {"\xFF\xFE\0\0\x00\xF6\x01\0"s, "😀"},
        {"\0\0\xFE\xFF\0\x11\0\0"s, "\uFFFD"},
        {"a\xC0\x80z\xE5\x9F", "a\uFFFD\uFFFDz\uFFFD"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(DecodeText(bytes), text);
}

TEST(Text, EachLongestBrokenSequenceReadsAsOneReplacement) {
    // The expected characters are what Python's decode("utf-8", errors="replace") gives.
    const std::pair<std::string, std::u32string> cases[] = {
        {"\xE2\x82\x41", U"\uFFFDA"},
        {"\xF0\x9F\x98", U"\uFFFD"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xF1\x80\x80\xC3\x88", U"\uFFFD\u00C8"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xC3", U"\uFFFD"},
        {"\x7F\x80\xFF", U"\u007F\uFFFD\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::u32string read;
        // Each call takes what it read off the front of `rest`, which is what ends the loop.
        for (std::string_view rest = bytes; !rest.empty();) read += TakeCodePoint(rest);
        EXPECT_EQ(read, expected) << testing::PrintToString(bytes);
    }
}

TEST(Md5, AgreesWithThePublishedDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
}

}  // namespace
}  // namespace marchland
