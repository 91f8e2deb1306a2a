/*
 * Loads a small walled field from a scene document, then asks its navigation mesh for points and
 * sends an agent across it. An agent is given a destination first and moves as frames run.
 * Expected positions follow from the field's measurements and the clearance of about 0.6 that the
 * mesh keeps from walls and outer edges.
 */
#include <cmath>

#include "platform/assets/scene_load.h"
#include "platform/graphics/graphics.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_types.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// An area's number is its bit in a mask, so this must match the marsh's area of 20 in FIELD.
constexpr AreaMask MARSH = 1 << 20;

/// A field of 20 by 20 with its top at height 0. A wall stands along x = 0 from z = -10 to 4, and a strip of marsh
/// (area 20) cuts off all beyond x = 6.
constexpr const char* FIELD = R"({"type": "Scene", "objects": [
  {"name": "Field", "components": [{"type": "NavSurface"}], "children": [
    {"name": "Ground", "position": [0, -0.5, 0], "scale": [20, 1, 20],
     "components": [{"type": "MeshFilter", "mesh": "builtin#cube"}]},
    {"name": "Wall", "position": [0, 0.5, -3], "scale": [1, 1, 14],
     "components": [{"type": "MeshFilter", "mesh": "builtin#cube"}, {"type": "NavArea", "area": -1}]},
    {"name": "Marsh", "position": [7, 0, 0], "rotation": [90, 0, 0], "scale": [2, 20, 1],
     "components": [{"type": "MeshFilter", "mesh": "builtin#quad"}, {"type": "NavArea", "area": 20}]},
    {"name": "Scout", "position": [-4, 0.5, -4], "components": [
       {"type": "MeshFilter", "mesh": "builtin#cube"}, {"type": "NavAgent", "speed": 2, "baseOffset": 0.5}]}]}]})";

class NavigationTest : public EngineTest {
protected:
    NavigationTest() {
        // The document names its component types by string, so they are registered before it is
        // loaded.
        RegisterGraphicsTypes();
        RegisterNavigationTypes();
        LoadSceneDocument("field", FIELD);
    }

    static NavAgent& Agent() { return *Service<Scene>().FindFirst<NavAgent>(); }
    // Looked up anew and dereferenced unchecked, so it must not be called once the surface has
    // been destroyed.
    static NavSurface& Surface() { return *Service<Scene>().FindFirst<NavSurface>(); }
    static Vector3 Position() { return Agent().GetTransform().Position(); }
};

TEST_F(NavigationTest, FindsTheNearestPointWithinADistanceAndAMask) {
    struct Case {
        Vector3 point;
        float distance;
        AreaMask areas;
        std::optional<Vector3> nearest;
    };
    // The wall's face at x = -0.5 less the clearance of 0.6 gives -1.1. From (-12, 12) the corner
    // at (-9.4, 9.4) is 2.6 off along each axis but 3.7 in all, beyond the 3 allowed. Squaring
    // 3e38 overflows a float, so that point finds nothing even at an infinite distance.
    const Case cases[] = {
        {{-4, 1, -4}, 1.2f, ALL_AREAS, Vector3(-4, 0, -4)},
        {{-4, 1, -4}, 0.8f, ALL_AREAS, {}},
        {{-0.2f, 0, -3}, 2, ALL_AREAS, Vector3(-1.1f, 0, -3)},
        // Within the distance along each axis, but not in all.
        {{-12, 0, 12}, 3, ALL_AREAS, {}},
        {{-500, 0, 0}, INFINITY, ALL_AREAS, Vector3(-9.4f, 0, 0)},
        {{3, 0, 0}, 5, MARSH, Vector3(6, 0, 0)},
        {{3, 0, 0}, 2, MARSH, {}},
        {{6.4f, 0, 0}, 2, ~MARSH, Vector3(5.9f, 0, 0)},
        {{3, 0, 0}, 50, 0, {}},
        {{NAN, 0, 0}, 50, ALL_AREAS, {}},
        {{3, 0, 0}, NAN, ALL_AREAS, {}},
        {{3e38f, 0, 3e38f}, INFINITY, ALL_AREAS, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto hit = NavSurface::Sample(c.point, c.distance, c.areas);
        ASSERT_EQ(hit.has_value(), c.nearest.has_value());
        if (!hit) continue;
        EXPECT_THAT(hit->point, Near(*c.nearest, 0.3f));
        EXPECT_NEAR(hit->point.y, 0, 0.06);
    }
}

TEST_F(NavigationTest, AnAgentWalksRoundTheWallAtItsSpeed) {
    ASSERT_TRUE(Agent().SetDestination({4, 0, -4}));
    float northmost = -4;
    int frames = 0;
    // The cap of 200 frames ends the loop even if the agent gets stuck.
    for (; Agent().HasPath() && frames < 200; ++frames) {
        const Vector3 before = Position();
        RunFrames(1, 0.1f);
        EXPECT_LE(glm::distance(before, Position()), 0.21f);
        northmost = std::max(northmost, Position().z);
    }
    EXPECT_THAT(Position(), Near({4, 0.5f, -4}, 0.06f));
    EXPECT_NEAR(northmost, 4.6, 0.3);
    // Two legs of hypot(3, 8.6) and 2 round the wall's end, at 0.2 a frame.
    EXPECT_NEAR(frames, 101, 5);
    // The agent still faces along its last leg, from (1, 4.6) to (4, -4).
    EXPECT_THAT(Agent().GetTransform().Forward(), Near(Normalized(Vector3(3, 0, -8.6f)), 0.1f));
}

TEST_F(NavigationTest, AnAgentWaitsWhileStoppedAndGetsAsNearAsItsAreasAllow) {
    Agent().areaMask = ~MARSH;
    Agent().isStopped = true;
    // The marsh bars the way to x = 9, yet the request is accepted, and Destination() then gives
    // the nearest point allowed.
    ASSERT_TRUE(Agent().SetDestination({9, 0, 0}));
    RunFrames(5);
    EXPECT_THAT(Position(), Near({-4, 0.5f, -4}));
    Agent().isStopped = false;
    // At speed 2 these 15 s allow 30 units, more than the 18 or so of the way round the wall.
    RunFrames(50, 0.3f);
    EXPECT_THAT(Agent().Destination(), Near({5.9f, 0, 0}, 0.3f));
    EXPECT_THAT(Position(), Near(Agent().Destination() + Vector3(0, 0.5f, 0), 0.01f));
}

TEST_F(NavigationTest, AnAgentStandsWhenItsSurfaceGoes) {
    ASSERT_TRUE(Agent().SetDestination({-4, 0, 4}));
    Surface().DestroyNow();
    RunFrames(5);
    EXPECT_THAT(Position(), Near({-4, 0.5f, -4}));
    EXPECT_FALSE(Agent().SetDestination({-4, 0, 4}));
}

TEST_F(NavigationTest, ABakeThatFailsSaysWhyAndKeepsTheOldMesh) {
    RunFrames();
    // A size of 0.002 would cut the field's 20 units into 10,000 cells a side, and 500 is wider
    // than the whole field.
    for (const float cellSize : {0.0f, NAN, 0.002f, 500.0f}) {
        Surface().cellSize = cellSize;
        EXPECT_THAT(FailureOf([] { Surface().Bake(); }), HasSubstr("navigation mesh of \"Field\"")) << cellSize;
    }
    SceneObject::New("Bare").AddComponent<NavSurface>();
    RunFrames();
    // Four failed bakes leave the first mesh in use. The bare surface is baked during the frame,
    // where its failure goes to the console instead of to a caller.
    EXPECT_TRUE(NavSurface::Sample({3, 0, 0}, 1, ALL_AREAS));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("\"Bare\": nothing can be walked on")));
}

}  // namespace
}  // namespace marchland
