/*
 * Moves an object step by step with fixed frame times and checks the ribbon it leaves behind: its
 * width, its colours, how it ages and how it restarts.
 */
#include "platform/graphics/trail_renderer.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

/// A trail 8 pixels wide, from red at its object to blue, that has come along y = 20 from x = 10 to 50.
class Trail : public DrawingTest {
protected:
    Trail() {
        AddPixelCamera();
        trail.materials = {Make<Material>(BuiltinShader("Unlit/VertexColor"))};
        trail.startWidth = trail.endWidth = 4;
        trail.widthMultiplier = 2;
        trail.startColor = RED;
        trail.endColor = BLUE;
        // Each step lasts 0.2 seconds, so at the end the point at x = 50 is new and the one at x =
        // 10 is 0.8 old. The width is 4 * 2 = 8, from y = 16 up to 24.
        for (const float x : {10, 20, 30, 40, 50}) {
            trail.GetTransform().SetPosition({x, 20, 0});
            RunFrames(1, 0.2f);
        }
    }

    TrailRenderer& trail = SceneObject::New("Spark").AddComponent<TrailRenderer>();
};

TEST_F(Trail, FollowsItsObjectAndFadesFromTheTail) {
    const Image screen = DrawFrame();
    EXPECT_THAT(screen.Pixel(49, 23), IsColor(RED, 0.02f));
    EXPECT_THAT(screen.Pixel(10, 16), IsColor(BLUE, 0.02f));
    EXPECT_THAT(screen.Pixel(30, 24), IsColor(BLACK));

    RunFrames(1, 0.4f);
    // The point at x = 20 is now 1.0 old and gone, while the one at 30, at 0.8, has become the
    // blue tail.
    EXPECT_THAT(DrawFrame().Pixel(25, 20), IsColor(BLACK));
    EXPECT_THAT(DrawFrame().Pixel(30, 20), IsColor(BLUE, 0.04f));
    RunFrames(1, 1);
    EXPECT_THAT(DrawFrame().Pixel(49, 20), IsColor(BLACK));
}

TEST_F(Trail, ShowsItsFrontToTheCamera) {
    // This material culls backs, so a ribbon wound the wrong way would not be seen.
    trail.materials = {ColorMaterial(GREEN)};
    EXPECT_THAT(DrawFrame().Pixel(30, 20), IsColor(GREEN));
}

TEST_F(Trail, StartsAfreshWhenItsObjectIsUsedAgain) {
    trail.GetSceneObject().SetActive(false);
    trail.GetSceneObject().SetActive(true);
    // The object wakes at its old place and moves before the next frame. A point laid on waking
    // would draw a streak through (50, 40).
    trail.GetTransform().SetPosition({50, 60, 0});
    const Image screen = DrawFrame();
    EXPECT_THAT(screen.Pixel(30, 20), IsColor(BLACK));
    EXPECT_THAT(screen.Pixel(50, 40), IsColor(BLACK));
}

}  // namespace
}  // namespace marchland
