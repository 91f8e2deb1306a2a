/*
 * Paints small splat maps by hand, draws the terrain from above and reads the overlay's colour in
 * each quarter of the screen. The overlay is a child object that is built on enabling and removed
 * on disabling, so the tests also count children.
 */
#include "platform/graphics/terrain.h"
#include "platform/graphics/texture.h"
#include "rendering/effects/check_terrain4_layer.h"
#include "rendering/effects/effect_types.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

/// A black terrain that fills the screen, seen from above. Its first map has 2 by 2 texels.
class TerrainChecker : public DrawingTest {
protected:
    TerrainChecker() {
        RegisterEffectTypes();
        Transform& eye = AddPixelCamera().GetTransform();
        // The middle of the terrain, which spans 64 by 64 from x = 100.
        eye.SetPosition({132, 10, 32});
        eye.SetAngles({90, 0, 0});
        ground.GetTransform().SetPosition({100, 0, 0});
        ground.AddComponent<Terrain>().terrainData = data;
        data->size = {64, 64};

        Image first(2, 2), second(4, 4);
        // A weight of 2/255 is too small to count and 3/255 is enough, so the texels have 0, 2, 3
        // and 3 layers. The second map is twice as fine: its texel (2, 2) matches (1, 1) here and
        // adds the fourth layer there.
        first.SetPixel(0, 0, {2 / 255.0f, 0, 0, 0});
        first.SetPixel(1, 0, {3 / 255.0f, 0, 0, 1});
        first.SetPixel(0, 1, {0.3f, 0.3f, 0.3f, 0});
        first.SetPixel(1, 1, {0.3f, 0.3f, 0.3f, 0});
        second.SetPixel(2, 2, {0, 0.1f, 0, 0});
        data->splatMaps = {Make<Texture2D>(first), Make<Texture2D>(second)};

        // Inactive while the opacity is set, because the overlay is built as soon as the checker
        // is enabled.
        ground.SetActive(false);
        checker = &ground.AddComponent<CheckTerrain4Layer>();
        checker->_alpha = 0.6f;
        ground.SetActive(true);
    }

    SceneObject& ground = SceneObject::New("Ground");
    Handle<TerrainData> data = Make<TerrainData>();
    Handle<CheckTerrain4Layer> checker;
};

TEST_F(TerrainChecker, ShowsHowManyLayersEachTexelHas) {
    const Image screen = DrawFrame();
    EXPECT_THAT(screen.Pixel(4, 4), IsColor(BLACK));
    // Two and three layers show as green of 2/3 and full strength, and four as red, each at the
    // opacity of 0.6 over black.
    EXPECT_THAT(screen.Pixel(60, 4), IsColor({0, 0.6f * 2 / 3, 0, 1}));
    EXPECT_THAT(screen.Pixel(4, 60), IsColor({0, 0.6f, 0, 1}));
    EXPECT_THAT(screen.Pixel(60, 60), IsColor({0.6f, 0, 0, 1}));
}

TEST_F(TerrainChecker, RebuildsItsOverlayEachTimeItIsEnabled) {
    checker->SetEnabled(false);
    EXPECT_EQ(ground.GetTransform().ChildCount(), 0);
    // White sets all four channels, so this corner turns from black to red, but only once the
    // overlay is rebuilt.
    data->splatMaps[0]->EditPixels().SetPixel(0, 0, WHITE);
    checker->SetEnabled(true);
    ground.SetActive(false);
    ground.SetActive(true);
    EXPECT_EQ(ground.GetTransform().ChildCount(), 1);
    EXPECT_THAT(DrawFrame().Pixel(4, 4), IsColor({0.6f, 0, 0, 1}));

    // Destroying a copy must not take the original's overlay with it.
    SceneObject::Copy(ground).DestroyNow();
    EXPECT_THAT(DrawFrame().Pixel(4, 4), IsColor({0.6f, 0, 0, 1}));

    checker->SetEnabled(false);
    // Without maps there is nothing to count, so no overlay is made.
    data->splatMaps.clear();
    checker->SetEnabled(true);
    EXPECT_EQ(ground.GetTransform().ChildCount(), 0);
}

}  // namespace
}  // namespace marchland
