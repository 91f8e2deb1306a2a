/*
 * Checks that long JSON arrays of numbers can be replaced by compact texts and still be read as
 * exactly the same values. A text has a header giving the number type and the width of an element,
 * such as "f32x3:", followed by base64. The tests pack arrays, read both forms into the same
 * described struct and compare them, then try inputs that must stay arrays and texts that are
 * damaged. Shader values are read from packed texts as well.
 */
#include <cstring>

#include <fmt/format.h>

#include "platform/base/packed_numbers.h"
#include "platform/graphics/value_block.h"
#include "platform/scene/type_table.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::HasSubstr;

// Its fields cover the cases that the reader tells apart: single floats and integers, vectors,
// matrices, an array of fixed length, and a list too short to be packed.
struct Survey {
    static void Describe(TypeTable<Survey>& type) {
        type.Name("Survey")
            .Field<&Survey::heights>("heights")
            .Field<&Survey::ids>("ids")
            .Field<&Survey::points>("points")
            .Field<&Survey::corners>("corners")
            .Field<&Survey::poses>("poses")
            .Field<&Survey::start>("start");
    }

    std::vector<float> heights;
    std::vector<int> ids;
    std::vector<Vector3> points;
    std::array<Vector2, 40> corners{};
    std::vector<Matrix4> poses;
    std::vector<float> start;
};

struct NoReferences : References {
    // Fails on any lookup, so a packed text mistaken for a reference shows up as a failure that
    // quotes it.
    Handle<Object> Resolve(const std::string& reference) override { Fail("no reference: {}", reference); }
};

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    // Comparing bytes also tells 0 from -0, which == would not. It suits only element types
    // without padding or pointers.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

Survey Read(const Json& document) {
    Survey survey;
    NoReferences references;
    ReadFields(TypeOf<Survey>(), &survey, document, references);
    return survey;
}

/// "[a, b, ...]" of `count` numbers that `number` gives by index.
std::string Numbers(int count, const std::function<std::string(int)>& number, int width = 1) {
    std::vector<std::string> elements;
    // The count is of numbers, not of elements: 80 with a width of 2 gives 40 pairs. It should be
    // a multiple of the width, since a last group that is begun is always filled up.
    for (int i = 0; i < count; i += width) {
        std::vector<std::string> numbers;
        for (int j = i; j < i + width; ++j) numbers.push_back(number(j));
        elements.push_back(width == 1 ? numbers.front() : fmt::format("[{}]", fmt::join(numbers, ", ")));
    }
    return fmt::format("[{}]", fmt::join(elements, ", "));
}

TEST(PackedLists, ReadAsTheArraysThatTheyPack) {
    RegisterType<Survey>();
    // Fractions that no float holds exactly, whole numbers written as fractions, integers beyond a float's precision,
    // and integers that fill lists of floats.
    const std::string text = fmt::format(
        R"({{"heights": {}, "ids": {}, "points": {}, "corners": {}, "poses": {}, "start": [0.1, 2]}})",
        Numbers(64, [](int i) { return fmt::format("{}", i * 0.1 - 3); }),
        Numbers(64, [](int i) { return fmt::format("{}", i % 2 ? 16777217 + i : -i); }),
        Numbers(
            66, [](int i) { return i % 3 ? fmt::format("{}.0", i) : fmt::format("{}", 1e30 / (i + 1)); }, 3),
        Numbers(
            80, [](int i) { return fmt::format("{}", i); }, 2),
        Numbers(
            64, [](int i) { return fmt::format("{}", i % 5 ? 0.7 * i : i); }, 16));
    const Json document = Json::Parse(text);
    // The minimum of 64 counts single numbers too, so the 22 points qualify with their 66 numbers,
    // while the two in "start" do not.
    const std::optional<Json> packed = PackArrays(document, 64);
    ASSERT_TRUE(packed);
    for (const char* bulky : {"heights", "ids", "points", "corners", "poses"}) {
        EXPECT_TRUE(packed->Find(bulky)->IsText()) << bulky;
    }
    EXPECT_TRUE(packed->Find("start")->IsArray());
    EXPECT_THAT(packed->Find("ids")->AsText(), testing::StartsWith("i32x1:"));
    // The form follows the numbers as written, not the field: whole numbers are packed as integers
    // even though the corners are vectors of floats.
    EXPECT_THAT(packed->Find("corners")->AsText(), testing::StartsWith("i32x2:"));
    EXPECT_THAT(packed->Find("poses")->AsText(), testing::StartsWith("f32x16:"));

    const Survey plain = Read(document);
    // Also once written out and parsed again, as the packer stores it.
    for (const Json& form : {*packed, Json::Parse(packed->Indented())}) {
        const Survey read = Read(form);
        EXPECT_TRUE(SameBits(read.heights, plain.heights));
        EXPECT_EQ(read.ids, plain.ids);
        EXPECT_TRUE(SameBits(read.points, plain.points));
        EXPECT_EQ(read.corners, plain.corners);
        // The count is settled first, so that two empty lists cannot pass for equal matrices.
        ASSERT_EQ(read.poses.size(), 4);
        EXPECT_TRUE(SameBits(read.poses, plain.poses));
        EXPECT_EQ(read.start, plain.start);
    }
    // With nothing long enough to pack there is no result at all, rather than an unchanged
    // document.
    EXPECT_FALSE(PackArrays(Json::Parse(R"({"start": [1, 2], "ids": [[1], [2]]})"), 64));
}

TEST(PackedLists, StayArraysWhenNoFormHoldsThemAsTheyAreRead) {
    // Builds 63 ones and a last element of choice, so that a single unsuitable element decides the
    // outcome.
    const auto big = [](const std::string& last) {
        return Json::Parse(Numbers(64, [&](int i) { return i == 63 ? last : "1"; }));
    };
    EXPECT_FALSE(PackNumbers(big("\"one\""), 1));
    EXPECT_FALSE(PackNumbers(big("[1]"), 1));
    // The largest float is about 3.4e38, so this number would turn into an infinity.
    EXPECT_FALSE(PackNumbers(big("1e39"), 1));
    // Here the elements are fine, but 64 numbers fall short of the minimum of 65.
    EXPECT_FALSE(PackNumbers(big("1"), 65));
    EXPECT_FALSE(PackNumbers(Json::Parse("[[1, 2], [3]]"), 1));
    // One element of 17 numbers, just over the widest that a header can state.
    EXPECT_FALSE(PackNumbers(Json::Parse(Numbers(
                                 17, [](int) { return "0"; }, 17)),
                             1));
    EXPECT_FALSE(PackNumbers(Json::Parse("[]"), 0));
    // Beyond 32 bits, an integer is packed as the float that it is read as.
    EXPECT_THAT(*PackNumbers(big("4294967296"), 1), testing::StartsWith("f32x1:"));
}

TEST(PackedLists, DamageIsNamedWithTheField) {
    RegisterType<Survey>();
    const std::string twoFloats = *PackNumbers(Json::Parse("[1.5, 2.5]"), 1);
    // The bare base64 of two floats, 8 bytes, to be put behind headers that do not suit it. At
    // three floats to an element, 12 bytes, it ends part way through the first.
    const std::string digits = twoFloats.substr(twoFloats.find(':') + 1);
    // 78 numbers make 39 pairs, one short of the fixed 40 corners.
    const std::string corner = *PackNumbers(Json::Parse(Numbers(
                                                78, [](int) { return "1"; }, 2)),
                                            1);
    // Base64 comes in groups of four digits, so "AAA" is cut short, whereas "AAA=" is a whole
    // group that holds 2 bytes, half a float. Without its colon, "f32x1" does not count as packed
    // and is reported like any other text.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"points": "f32x3:)" + digits + "\"}", "points: the packed numbers end within an element"},
        {R"({"points": "f32x1:)" + digits + "\"}", "points: expected packed numbers 3 to an element, got 1"},
        {R"({"heights": "f32x1:AAA"})", "heights: the packed numbers are cut short"},
        {R"({"heights": "f32x1:AA*AAAAAAAAAAAAA"})",
         "heights: the packed numbers are damaged: their base64 has \"*\" at 2"},
        {R"({"heights": "f32x1:AAA="})", "heights: the packed numbers end within an element"},
        {R"({"heights": "f32x01:AAAA"})", "heights: packed numbers begin with \"f32x\" or \"i32x\", a width from 1"},
        {R"({"heights": "f32x17:AAAA"})", "a width from 1 to 16"},
        {R"({"heights": "f32x1"})", "heights: expected an array, got a text"},
        // 1.5 and an infinity, which the packer never writes.
        {R"({"heights": "f32x1:AADAPwAAgH8="})", "heights: [1]: expected a number that fits a float, got inf"},
        {R"({"heights": "f32x1:AADAPwAAwH8="})", "heights: [1]: expected a number that fits a float, got nan"},
        {R"({"heights": "f32x1:AADAPwAAAEAAAID/"})", "heights: [2]: expected a number that fits a float, got -inf"},
        {R"({"heights": "hills"})", "heights: expected an array, got a text"},
        {R"({"ids": ")" + twoFloats + "\"}", "ids: expected packed integers, \"i32x1:...\", got packed floats"},
        {R"({"corners": ")" + corner + "\"}", "corners: expected 40 elements, got 39"},
    };
    for (const auto& [text, failure] : cases) {
        EXPECT_THAT(FailureOf([&] { Read(Json::Parse(text)); }), HasSubstr(failure)) << text;
    }
    // A header with nothing behind it is a valid empty list.
    EXPECT_TRUE(Read(Json::Parse(R"({"heights": "f32x1:"})")).heights.empty());
    // A stray character is found wherever it stands, whichever step of the decoder reads it.
    for (std::size_t at = 0; at < 32; ++at) {
        // 32 digits are 24 bytes, or six whole floats, so the star is the one thing wrong with the
        // text.
        std::string digits(32, 'A');
        digits[at] = '*';
        EXPECT_THAT(FailureOf([&] { Read(Json::Parse(R"({"heights": "f32x1:)" + digits + "\"}")); }),
                    HasSubstr(fmt::format("has \"*\" at {}", at)));
    }
}

TEST(PackedLists, AreShaderValuesTooWhereTheArraysWouldBe) {
    const std::string ramp = *PackNumbers(Json::Parse("[0, 0.25, 0.5, 0.75, 1, 1]"), 1);
    const std::string pose = *PackNumbers(Json::Parse(Numbers(16, [](int i) { return fmt::format("{}", i); })), 1);
    ValueBlock block;
    NoReferences references;
    ReadField(block, Json::Parse(fmt::format(R"({{"_Ramp": "{}", "_Pose": "{}"}})", ramp, pose)), references);
    EXPECT_THAT(NumbersOf(*block.Find(ValueId("_Ramp"))), testing::ElementsAre(0, 0.25f, 0.5f, 0.75f, 1, 1));
    const auto* matrix = std::get_if<Matrix4>(block.Find(ValueId("_Pose")));
    ASSERT_TRUE(matrix);
    // The sixteen numbers are taken in order, four to each first index: 3 * 4 + 1 = 13.
    EXPECT_EQ((*matrix)[3][1], 13);
    // A name that merely starts like a header is still passed on as a reference, which the
    // resolver here rejects by quoting it.
    EXPECT_THAT(FailureOf([&] { ReadField(block, Json::Parse(R"({"_MainTex": "f32xwall.png"})"), references); }),
                HasSubstr("no reference: f32xwall.png"));
}

}  // namespace
}  // namespace marchland
