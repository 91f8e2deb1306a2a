/*
 * Tests how a ground polygon becomes a list of grid tiles, how the cached descriptors of tiles are
 * numbered and named, and where the corner rays of a camera meet a plane. Cover hands the
 * fixture's cache and item list to LineTile and reduces the result to index pairs. The list is
 * reused between calls, so LineTile has to drop older results.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/graphics/camera.h"
#include "platform/scene/scene_object.h"
#include "rendering/tiles/scene_tree_grass_cal.h"
#include "rendering/tiles/tile_xz.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Polygon = std::vector<Vector2>;
using Tiles = std::vector<std::pair<int, int>>;

class LineTileTest : public EngineTest {
protected:
    // The grid gives the least x and z, then the greatest. The default spans 1000 / 128 = 7.8
    // tiles, so the indices run from 0 to 7.
    Tiles Cover(const Polygon& polygon, int unitLength = 128, Vector4 grid = {0, 0, 1000, 1000}) {
        SceneTreeGrassCal::LineTile(polygon, unitLength, grid, items, cache);
        Tiles tiles;
        for (const TileXZItem* item : items) tiles.emplace_back(item->x, item->z);
        return tiles;
    }

    TileXZ cache{"map/{0}_{1}.ab", "tile_{1}_{0}", 10000};
    std::vector<TileXZItem*> items;
};

Tiles Block(int x0, int z0, int x1, int z1) {
    Tiles tiles;
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) tiles.emplace_back(x, z);
    }
    return tiles;
}

/// Whether a convex polygon and a square overlap: no edge of either separates them.
bool Overlaps(const Polygon& polygon, Vector2 center, float halfSide) {
    Polygon axes{{1, 0}, {0, 1}};
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 edge = polygon[(i + 1) % polygon.size()] - polygon[i];
        axes.emplace_back(-edge.y, edge.x);
    }
    return std::ranges::all_of(axes, [&](Vector2 axis) {
        // Half the square's width along the axis. The axis is not of unit length, which scales
        // both sides of the comparison alike. Two equal neighbouring corners would give a zero
        // axis, for which 0 < 0 fails and the shapes count as apart.
        const float radius = halfSide * (std::abs(axis.x) + std::abs(axis.y));
        const auto along = [&](Vector2 point) { return glm::dot(point - center, axis); };
        return along(std::ranges::min(polygon, {}, along)) < radius &&
               along(std::ranges::max(polygon, {}, along)) > -radius;
    });
}

TEST_F(LineTileTest, ListsTheCoveredTilesOfTheGridByColumn) {
    // Near the largest float, so the difference between two opposite corners overflows to
    // infinity.
    const float far = 3e38f;
    // As 300 / 128 = 2.3, a corner at 300 falls in tile 2. A point on the border at 128 belongs to
    // tile 1, not to tile 0. One infinite or NaN corner leaves the result empty.
    const std::pair<Polygon, Tiles> cases[] = {
        {{{10, 10}, {300, 10}, {300, 300}, {10, 300}}, Block(0, 0, 2, 2)},
        {{{130, 260}, {140, 270}, {135, 300}}, Block(1, 2, 1, 2)},
        {{{128, 0}}, Block(1, 0, 1, 0)},
        {{{-500, 900}, {200, 900}, {200, 5000}, {-500, 5000}}, Block(0, 7, 1, 7)},
        {{{-900, 0}, {-1, 0}, {-1, 500}}, {}},
        // A diagonal marks the tiles beside those that it crosses.
        {{{10, 10}, {500, 500}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {{{-far, -far}, {far, -far}, {far, far}, {-far, far}}, Block(0, 0, 7, 7)},
        {{{300, 600}, {400, 600}, {400, far}, {300, far}}, Block(2, 4, 3, 7)},
        {{{far, far}, {far, 1e30f}, {1e30f, far}}, {}},
        {{{10, 10}, {INFINITY, 10}, {300, 300}}, {}},
        {{{10, 10}, {300, 10}, {300, NAN}}, {}},
        {{}, {}},
    };
    for (const auto& [polygon, tiles] : cases) {
        EXPECT_EQ(Cover(polygon), tiles) << "case " << &polygon - &cases[0].first;
    }
}

TEST_F(LineTileTest, MissesNoTileThatAConvexFootprintEntersAndStraysLittle) {
    constexpr int UNIT = 32;
    const Vector2 origin(-200, 100);
    std::mt19937 random(7);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    for (int round = 0; round < 1000; ++round) {
        const Vector2 center = origin + Vector2(between(-100, 700), between(-100, 700));
        const Vector2 radius(between(2, 400), between(2, 400));
        Polygon polygon;
        // The three steps between the corners add up to 6 radians at most, less than a full turn,
        // so the corners go once round the ellipse and the polygon is convex.
        for (float angle = between(0, 6.3f); polygon.size() < 4; angle += between(0.3f, 2)) {
            polygon.push_back(center + radius * Vector2(std::cos(angle), std::sin(angle)));
        }

        const Tiles tiles = Cover(polygon, UNIT, {origin, origin + 620.0f});
        // The pairs have to ascend strictly, without duplicates, and the binary search below
        // relies on that order.
        ASSERT_EQ(std::ranges::adjacent_find(tiles, std::greater_equal()), tiles.end()) << "round " << round;
        std::size_t inGrid = 0;
        for (const auto& [x, z] : Block(0, 0, 19, 19)) {
            const Vector2 middle = origin + (Vector2(x, z) + 0.5f) * float{UNIT};
            const bool listed = std::ranges::binary_search(tiles, std::pair(x, z));
            inGrid += listed;
            // A listed tile may miss the footprint by about one tile, as the square of 1.51 units
            // each way allows. An unlisted one must not overlap it, and 0.499 leaves room for
            // rounding at the border.
            ASSERT_EQ(Overlaps(polygon, middle, listed ? UNIT * 1.51f : UNIT * 0.499f), listed)
                << "round " << round << ", tile " << x << ", " << z;
        }
        ASSERT_EQ(inGrid, tiles.size());
    }
}

TEST_F(LineTileTest, RefusesGridsThatItCannotWalk) {
    const Polygon huge{{0, 0}, {1e9f, 0}, {0, 1e9f}};
    EXPECT_THAT(FailureOf([&] { Cover(huge, 0); }), HasSubstr("unit length"));
    EXPECT_THAT(FailureOf([&] { Cover(huge, 1, {0, 0, NAN, 10}); }), HasSubstr("finite"));
    EXPECT_THAT(FailureOf([&] { Cover(huge, 1, {0, 0, 1e20f, 1e20f}); }), HasSubstr("too large"));
    // The footprint covers all 16 million tiles here. The next test passes with the same grid, so
    // its size alone is no reason to refuse.
    EXPECT_THAT(FailureOf([&] { Cover(huge, 1, {0, 0, 4000, 4000}); }), HasSubstr("too large"));
}

TEST_F(LineTileTest, AThinFootprintMayCrossAGridOfMillionsOfTiles) {
    const Tiles tiles = Cover({{0.5f, 0.5f}, {3999.5f, 3999.5f}}, 1, {0, 0, 4000, 4000});
    // In each column the tile on the diagonal and its two neighbours, of which the first and the last have only one.
    EXPECT_EQ(tiles.size(), 3 * 4000 - 2);
}

TEST_F(LineTileTest, DescriptorsAreMadeOnceAndNamedByRowThenColumn) {
    const TileXZItem& tile = cache.GetItem(3, 5);
    EXPECT_EQ(&cache.GetItem(3, 5), &tile);
    // The id is row * 10000 + column, here 5 * 10000 + 3. In the formats, {0} stands for the row
    // and {1} for the column.
    EXPECT_EQ(tile.id, 50003);
    EXPECT_EQ(tile.abPath, "map/5_3.ab");
    EXPECT_EQ(tile.templatePath, "tile_3_5");
    for (const char* refused : {"b/{}.ab", "{xIndex}.ab", "{2}.ab", "{0:x}.ab", "{ 0}", "{0", "0}"}) {
        EXPECT_THAT(FailureOf([&] { TileXZ(refused, "", 1).GetItem(0, 0); }), HasSubstr(refused)) << refused;
    }
    // Doubled braces stand for one literal brace, and a number may be used more than once.
    EXPECT_EQ(TileXZ("{{{1}}}/{0}{0}", "", 1).GetItem(-12, 340).abPath, "{-12}/340340");
}

TEST_F(LineTileTest, AFootprintStopsAtTheFirstCornerThatMissesTheGround) {
    Camera& camera = SceneObject::New("View").AddComponent<Camera>();
    camera.fieldOfView = 90;
    camera.GetTransform().SetPosition({0, 12, 0});
    camera.GetTransform().SetAngles({90, 0, 0});
    // The camera is 10 above the plane and half of its 90 degrees has the tangent 1, so the view
    // reaches 10 along z and 10 times the aspect along x.
    const float x = 10 * camera.Aspect();
    std::array<Vector3, 4> corners;
    EXPECT_TRUE(SceneTreeGrassCal::GetPlaneCorners(camera, Plane::AtHeight(2), corners));
    EXPECT_THAT(corners, ElementsAre(Near({-x, 2, -10}), Near({x, 2, -10}), Near({x, 2, 10}), Near({-x, 2, 10})));

    camera.GetTransform().SetAngles({0, 0, 0});
    EXPECT_FALSE(SceneTreeGrassCal::GetPlaneCorners(camera, Plane::AtHeight(2), corners));
    // The third ray misses the plane and its corner becomes zero. The fourth is not reached and
    // keeps its value from the first call, so after false the corners are no footprint.
    EXPECT_THAT(corners, ElementsAre(Near({-x, 2, 10}), Near({x, 2, 10}), Vector3(), Near({-x, 2, 10})));
}

}  // namespace
}  // namespace marchland
