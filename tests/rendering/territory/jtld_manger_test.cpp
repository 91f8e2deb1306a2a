/*
 * Feeds hand-built territory buffers to the decoder and checks the meshes made from them.
 * DecodeData reads two bands with ready-made triangles and then two rectangles, while DecodeData2
 * reads two point lists and builds the bands itself. Both return an id, which the create calls
 * take together with a value that picks the variant: 1 gives the first band in the buffer and 0
 * the second.
 */
#include "rendering/territory/jtld_manger.h"

#include "platform/graphics/mesh.h"
#include "rendering/territory/territory_buffer.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

const std::string NO_ITEMS = BlockCount(0);
// A band has three blocks: points, triangle indices, and text whose characters become texture
// coordinates. A rectangle also has three: its cell, the x lines and the z lines.
const std::string NO_BAND = NO_ITEMS + NO_ITEMS + NO_ITEMS;
const std::string NO_RECTANGLES = NO_BAND;
const std::string THREE_POINTS = PairBlock({{0, 0}, {-15, 20}, {32767, -32768}});

// The cell names its upper lines, counted from 0: column 2 lies between x = 0 and 70000, column 1
// between -100 and 0, and row 1 between z = 5 and 9.
std::string Rectangle(std::int16_t column, std::int16_t row) {
    return PairBlock({{column, row}}) + IntegerBlock({-100, 0, 70000}) + IntegerBlock({5, 9});
}

class JtldMangerTest : public EngineTest {
protected:
    JtldManger& territories = JtldManger::Instance();
};

TEST_F(JtldMangerTest, DecodesReadyMadeBandsAndRectanglesInTwoVariants) {
    // The count is in characters, not bytes: the six bytes hold the three characters 1, 200 and
    // 65535.
    const std::string first = THREE_POINTS + IntegerBlock({0, 1, 2}) + BlockCount(3) + "\x01\xC3\x88\xEF\xBF\xBF";
    const std::string second = PairBlock({{10, 10}}) + NO_ITEMS + BlockCount(1) + "\xFF";
    const int id = territories.DecodeData(first + second + Rectangle(2, 1) + Rectangle(1, 1) + "ignored");

    const Handle<Mesh> band = territories.CreateJtldMesh(id, 1);
    EXPECT_THAT(band->Vertices(), ElementsAre(Vector3(), Vector3(-1.5f, 0, 2), Vector3(3276.7f, 0, -3276.8f)));
    EXPECT_THAT(band->Triangles(), ElementsAre(0, 1, 2));
    EXPECT_THAT(band->Uvs(), ElementsAre(Vector2(1, 0), Vector2(200, 0), Vector2(65535, 0)));
    EXPECT_THAT(band->Colors(), IsEmpty());
    EXPECT_THAT(territories.CreateJtldMesh(id, 0)->Uvs(), ElementsAre(Vector2(0xFFFD, 0)));

    // The value is 64 bits wide; cut to 32 bits, this one would become 0. A positive value picks
    // the first rectangle, and the -5 below picks the second.
    const Handle<Mesh> fill = territories.CreateJtldLodMesh(id, std::int64_t{1} << 40);
    EXPECT_THAT(fill->Vertices(),
                ElementsAre(Vector3(0, 0, 5), Vector3(0, 0, 9), Vector3(70000, 0, 5), Vector3(70000, 0, 9)));
    EXPECT_THAT(fill->Triangles(), ElementsAre(0, 1, 2, 2, 1, 3));
    EXPECT_EQ(territories.CreateJtldLodMesh(id, -5)->Vertices().front(), Vector3(-100, 0, 5));
}

TEST_F(JtldMangerTest, ABrokenCharacterIsOneReplacementAndTheRestOfTheBufferStaysInStep) {
    // E2 82 begins a character that 41 cuts short: one U+FFFD, then "A", as Python's decoder reads it.
    const std::string first = PairBlock({{0, 0}, {10, 10}}) + NO_ITEMS + BlockCount(2) + "\xE2\x82\x41";
    const std::string second = PairBlock({{10, 20}}) + NO_ITEMS + BlockCount(1) + "\x05";
    // Two replacements for the broken character would use up the count of 2 before the "A", and
    // the next block would then be read one byte too early.
    const int id = territories.DecodeData(first + second + NO_RECTANGLES + NO_RECTANGLES);
    EXPECT_THAT(territories.CreateJtldMesh(id, 1)->Uvs(), ElementsAre(Vector2(0xFFFD, 0), Vector2('A', 0)));
    const Handle<Mesh> band = territories.CreateJtldMesh(id, 0);
    EXPECT_THAT(band->Vertices(), ElementsAre(Vector3(1, 0, 2)));
    EXPECT_THAT(band->Uvs(), ElementsAre(Vector2(5, 0)));
}

TEST_F(JtldMangerTest, ADamagedBufferUsesUpNoIdAndIdsAreNeverReused) {
    const std::string bands = THREE_POINTS + IntegerBlock({0, 1, 2}) + BlockCount(3) + "a\xC3\x88z" + NO_BAND;
    const std::string whole = bands + Rectangle(1, 1) + Rectangle(2, 1);
    // Tries every shorter length except 0, because an empty buffer is accepted, as the end of this
    // test shows.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        EXPECT_THAT(FailureOf([&] { territories.DecodeData(whole.substr(0, size)); }), HasSubstr("ends inside"))
            << size;
    }
    // Three x lines allow columns 1 and 2, and two z lines allow only row 1. Each pair breaks one
    // of these limits.
    for (const auto& [column, row] : {std::pair(0, 1), {3, 1}, {1, 2}, {1, -1}}) {
        const std::string buffer = bands + NO_RECTANGLES + Rectangle(column, row);
        EXPECT_THAT(FailureOf([&] { territories.DecodeData(buffer); }), HasSubstr("not between"));
    }
    EXPECT_THAT(FailureOf([&] { territories.DecodeData2(NO_ITEMS + BlockCount(0xFFFFFFFF)); }), HasSubstr("block 2"));

    // None of the failures above has used up a number, and ClearData does not start the numbering
    // again.
    EXPECT_EQ(territories.DecodeData(whole), 1);
    territories.ClearData();
    EXPECT_EQ(territories.CreateJtldMesh(1, 1), nullptr);
    EXPECT_EQ(territories.DecodeData(""), 2);
    EXPECT_EQ(territories.DecodeData2(""), 3);
    EXPECT_THAT(territories.CreateJtldLodMesh(2, 1)->Vertices(), IsEmpty());
}

TEST_F(JtldMangerTest, BuildsBandsThatFaceUpFromRingsOfEitherDirection) {
    // Two triangular rings, the second the other way round. Each fade point lies inside its ring.
    const int id = territories.DecodeData2(NO_ITEMS + PairBlock({{0, 0},
                                                                 {10, 10},
                                                                 {100, 0},
                                                                 {80, 10},
                                                                 {0, 100},
                                                                 {10, 80},
                                                                 {0, 0},
                                                                 {10, 10},
                                                                 {200, 0},
                                                                 {210, 10},
                                                                 {200, 100},
                                                                 {210, 80},
                                                                 {300, 0},
                                                                 {280, 10},
                                                                 {200, 0},
                                                                 {210, 10}}));
    const Handle<Mesh> band = territories.CreateJtldMesh(id, 0);
    // Two rings of three sides, with two triangles to a side and three indices to a triangle, make
    // 36.
    ASSERT_THAT(band->Triangles(), SizeIs(36));
    float area = 0;
    for (std::size_t i = 0; i < 36; i += 3) {
        const auto corner = [&](int which) { return band->Vertices()[band->Triangles()[i + which]]; };
        const float upwards = glm::cross(corner(1) - corner(0), corner(2) - corner(0)).y;
        EXPECT_GT(upwards, 0);
        area += upwards / 2;
    }
    // Points are stored in tenths, so each band lies between a triangle with legs of 10 and one
    // with legs of 7. A gap or an overlap would change the sum.
    EXPECT_FLOAT_EQ(area, 2 * (10 * 10 - 7 * 7) / 2.0f);

    // Edge points are black and fade points coloured. The pair that closes a ring repeats the
    // colour of its first pair.
    const auto& fade = territories._dirColors;
    EXPECT_THAT(band->Colors(), ElementsAre(BLACK, fade[1], BLACK, fade[3], BLACK, fade[2], BLACK, fade[1], BLACK,
                                            fade[3], BLACK, fade[1], BLACK, fade[2], BLACK, fade[3]));
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(band->Uvs().at(i), Vector2(i % 2, 0));
}

TEST_F(JtldMangerTest, ARingClosesOnlyOnItsFirstPoint) {
    // The comparison has a small tolerance: a gap of 0.000005 still closes the ring, while 0.0001
    // leaves it open, with one colour fewer than its six points.
    for (const auto& [gap, colorCount] : {std::pair(0.000005f, 6), {0.0001f, 5}}) {
        const std::vector<Vector3> ring{{0, 0, 0}, {1, 0, 1}, {5, 0, 0}, {4, 0, 1}, {gap, 0, 0}, {1, 0, 1}};
        Jtld band;
        territories.KRVTCreateDataWithServerVertices(ring, band.triangles, band.uvs, band.colors);
        EXPECT_THAT(band.colors, SizeIs(colorCount));
    }
}

TEST_F(JtldMangerTest, AMeshLeavesOffListsThatDoNotFitAndRefusesStrayIndices) {
    // An open ring of four points gets three colours, and an odd list of three points gets two
    // texture coordinates. Each mesh is still made, without the list that does not fit.
    const int open = territories.DecodeData2(PairBlock({{0, 0}, {1, 1}, {9, 0}, {8, 1}}) + THREE_POINTS);
    EXPECT_THAT(territories.CreateJtldMesh(open, 1)->Colors(), IsEmpty());
    EXPECT_THAT(territories.CreateJtldMesh(open, 0)->Uvs(), IsEmpty());
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre(HasSubstr("3 colours for 4 vertices"), HasSubstr("2 texture coordinates for 3 vertices")));

    // Three points allow the indices 0 to 2. Decoding accepts the 3, and only making the mesh
    // refuses it.
    const int stray = territories.DecodeData(THREE_POINTS + IntegerBlock({0, 1, 3}) + NO_ITEMS + NO_BAND +
                                             NO_RECTANGLES + NO_RECTANGLES);
    EXPECT_THROW(territories.CreateJtldMesh(stray, 1), Error);
}

}  // namespace
}  // namespace marchland
