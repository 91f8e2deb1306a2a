/*
 * Pins down how Json reads, orders, writes and converts values, and which texts and numbers it
 * refuses.
 */
#include "platform/base/json.h"

#include "support/engine_test.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

TEST(Json, MembersKeepTheirOrderThroughReadingAndWriting) {
    const Json json = Json::Parse(
        "\xEF\xBB\xBF"
        R"({"z":1,"a":[true,null,0.5,{},[]],"t":"\u57ce\n\"","z":-2})");
    // "z" comes twice: Find gives the later value, while writing keeps both in their places.
    EXPECT_EQ(json.Find("z")->AsInt(), -2);
    EXPECT_EQ(json.Find("missing"), nullptr);
    EXPECT_EQ(json.Indented(), R"({
  "z": 1,
  "a": [
    true,
    null,
    0.5,
    {},
    []
  ],
  "t": "城\n\"",
  "z": -2
})");
}

TEST(Json, MalformedTextIsAnError) {
    for (const std::string& text :
         {""s, "{"s, "[1,]"s, "{} x"s, "{}\0x"s, "1e999"s, "\"\xFF\""s, std::string(100000, '[')}) {
        EXPECT_THAT(FailureOf([&] { Json::Parse(text); }), HasSubstr("malformed JSON")) << text.substr(0, 10);
    }
}

TEST(Json, NumbersConvertOnlyWhenTheyFit) {
    EXPECT_EQ(Json::Parse("3.0").AsInt(), 3);
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through one would
    // give 9007199254740992.
    EXPECT_EQ(Json::Parse("9007199254740993").AsInt64(), (1LL << 53) + 1);
    EXPECT_EQ(Json::Parse("3.4028235e38").AsFloat(), std::numeric_limits<float>::max());
    // A fraction, one more than the largest int, the largest unsigned 64-bit number, which a
    // careless cast would turn into -1, and a number beyond any integer type.
    for (const char* text : {"1.5", "2147483648", "18446744073709551615", "1e300"}) {
        EXPECT_THAT(FailureOf([&] { Json::Parse(text).AsInt(); }), HasSubstr("integer")) << text;
    }
    EXPECT_THAT(FailureOf([] { Json::Parse("1e39").AsFloat(); }), HasSubstr("float"));
    EXPECT_EQ(FailureOf([] { Json("1").AsInt(); }), "expected a number, got a text");
}

}  // namespace
}  // namespace marchland
