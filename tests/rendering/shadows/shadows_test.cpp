/*
 * Checks two sources of static shadows, baked depth textures streamed tile by tile and a map
 * rendered live, mainly by asking which ground points come out dark. Tiles and ground are prepared
 * before StartBaked or StartLive places the component. Then Look chooses the area in view, and
 * RunLoads or RunFrames lets the work proceed. Flags tells which slot serves which tile.
 */
#include "platform/base/files.h"
#include "rendering/shadows/static_shadow_manager.h"
#include "rendering/shadows/static_shadow_map_maker.h"
#include "rendering/world_map_test.h"
#include "support/locations.h"

namespace marchland {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

/// The light falls at 45 degrees towards +x, so a point at height h throws its shadow h further along x.
class ShadowsTest : public WorldMapTest {
protected:
    static constexpr int DEPTH_SIDE = 20;

    /// The ground of a tile, drawn with the sample's shader.
    void AddGround(Vector3 center) {
        const Handle<Mesh> mesh = Make<Mesh>();
        mesh->SetVertices(std::vector<Vector3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
        mesh->SetTriangles(std::array{0, 1, 2, 0, 2, 3});
        mesh->SetUvs(std::vector(4, Vector2(1, 1)));
        SceneObject& ground = SceneObject::New("Ground");
        ground.GetTransform().SetPosition(center);
        ground.AddComponent<MeshFilter>().mesh = mesh;
        ground.AddComponent<MeshRenderer>().materials = {
            MaterialOf(ReadFile(SourcePath("sample/game/world/look/ground.shader")))};
    }

    /// Those of the points, given by x on the line z = 5, at which the ground is shaded.
    std::vector<float> Shaded(const std::vector<float>& places) {
        const Image picture = Picture();
        std::vector<float> shaded;
        for (const float x : places) {
            if (ColorAt(picture, {x, 0, 5}).r < 0.9f) shaded.push_back(x);
        }
        return shaded;
    }

    /// Bakes a tile of row 0 with a crown 2 units wide, 3 above the point 3 units into the tile.
    void Bake(int x, int side = DEPTH_SIDE) {
        // The matrix maps the tile's 10 units to clip -1 to 1 and adds the height to x, as the
        // light does. Height 3 above x = 3 gives 0.2 * 3 + 0.2 * 3 - 1 = 0.2, which is pixel 12 of
        // 20, the middle of the black columns 10 to 13. Clip z falls from 1 on the ground to -1 at
        // height 3.
        Image depth = FilledImage(side, side, WHITE);
        for (int i = 0; i < 16; ++i) depth.SetPixel(10 + i % 4, 8 + i / 4, BLACK);
        const Matrix4 mvp({0.2f, 0, 0, 0}, {0.2f, 0, -2 / 3.0f, 0}, {0, 0.2f, 0, 0}, {-1 - 2 * x, -1, 1, 1});
        WriteTile(x, "StaticShadowConfig", R"("depthTex": "#depth.png", "mvp": )" + JsonOf({mvp}),
                  {{"depth.png", depth.EncodePng()}});
    }

    StaticShadowManager& StartBaked(int slots) {
        InitBundles();
        return Place<StaticShadowManager>([&](StaticShadowManager& baked) {
            baked._rectCorner = {0, 0, 99, 9};
            baked._unitLength = TILE_SIDE;
            baked._codeOffset = CODE_OFFSET;
            baked._abNameFormat = "{0}_{1}.ab";
            baked._assetNameFormat = "tile.asset";
            // The tiles have to be baked by now, because the list of tiles to load is taken here.
            baked._tileNeedLoadList = tileIds;
            baked._depthTexSize = DEPTH_SIDE;
            baked._texArrayNum = slots;
            baked._shadowHeightMax = 50;
            baked._openTest = true;
        });
    }

    StaticShadowMapMaker& StartLive() {
        Service<StaticShadowMapMaker::Statics>()._shadowResolution = 256;
        return PlaceMapMaker<StaticShadowMapMaker>([](StaticShadowMapMaker& live) {
            live._mainDirLightAngle = {45, 90, 0};
            live._dirLightCameraHeight = 30;
            live.GetTransform().SetPosition({0, 900, 0});
        });
    }

    // An entry belongs to a tile cell of the view and holds the slot of its depth texture, or -1
    // while it has none. There are no more entries than slots.
    static std::vector<float> Flags() { return Global<std::vector<float>>("_StaticShadow_FlagArray"); }
};

TEST_F(ShadowsTest, ABakedShadowFallsOnTheGroundOfItsOwnTile) {
    Bake(0);
    Bake(2);
    for (const float x : {5.0f, 15.0f, 25.0f}) AddGround({x, 0, 5});
    StaticShadowManager& baked = StartBaked(4);
    Look(15, 5, 14.9f);
    RunLoads(5);
    // Tile 1 was not baked, so 16 stays lit although the same spot in both neighbours is dark. The
    // points 3 and 23, right under the crowns, are lit because the light falls at a slant.
    const std::vector<float> places{3, 6, 9, 16, 23, 26};
    EXPECT_THAT(Shaded(places), ElementsAre(6, 26));
    baked.SetEnabled(false);
    EXPECT_THAT(Shaded(places), ElementsAre());
}

TEST_F(ShadowsTest, ASlotIsFlaggedAfterItsCopyAndKeptUntilAnotherTileNeedsIt) {
    for (const int x : {0, 1, 2, 3}) Bake(x);
    StartBaked(2);
    Look(10, 5);
    RunLoads(6);
    EXPECT_THAT(Flags(), ElementsAre(0, 1));
    Look(20, 5);
    RunLoads(6);
    // Tile 1 keeps slot 1 but is now the first cell. Tile 2 takes slot 0, which tile 0 no longer
    // needs.
    EXPECT_THAT(Flags(), ElementsAre(1, 0));
    EXPECT_EQ(Global<Vector4>("_StaticShadow_Rect"), Vector4(10, 0, 30, 10));

    Look(20, 5, 51);
    RunFrames();
    EXPECT_FALSE(IsOn("_STATIC_SHADOWMAP"));
    EXPECT_THAT(Flags(), Each(-1));

    // Four cells, of which only the first two have a flag. The second finds its old slot, and the first takes a frame.
    Look(20, 5, 19);
    RunFrames();
    EXPECT_TRUE(IsOn("_STATIC_SHADOWMAP"));
    // Tile 1 is still in slot 1 and gets its flag back without a load. Tile 0 lost slot 0 to tile
    // 2 and needs a new copy, which the loads below bring.
    EXPECT_THAT(Flags(), ElementsAre(-1, 1));
    RunLoads(5);
    EXPECT_THAT(Flags(), ElementsAre(0, 1));
}

TEST_F(ShadowsTest, NothingIsLoadedUnlessEverySwitchAllowsStreaming) {
    Bake(0);
    StaticShadowManager& baked = StartBaked(1);
    // In the third case both switches are on, so the keyword is set, but the load type All still
    // leaves the bundle unloaded.
    for (const auto& [open, openTest, loadType] : {std::tuple(false, true, StaticShadowLoadType::Step),
                                                   {true, false, StaticShadowLoadType::Step},
                                                   {true, true, StaticShadowLoadType::All}}) {
        Service<StaticShadowManager::Statics>()._open = open;
        baked._openTest = openTest;
        baked._loadType = loadType;
        RunLoads(4);
        EXPECT_EQ(IsOn("_STATIC_SHADOWMAP"), open && openTest);
        EXPECT_EQ(References(TileBundle(0)), -1);
    }
}

TEST_F(ShadowsTest, ADepthTextureOfTheWrongSizeIsReportedOnceAndTakesNoSlot) {
    Bake(0, 32);
    Bake(1);
    StartBaked(2);
    Look(10, 5);
    RunLoads(10);
    // Tile 1 gets slot 0, so tile 0 with its 32-pixel texture has used none up.
    EXPECT_THAT(Flags(), ElementsAre(-1, 0));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("tile.asset")));
}

TEST_F(ShadowsTest, ATreeThrowsItsLiveShadowAlongTheLightInEitherMode) {
    Plant(0, {Compose({4, 3, 5}, {}, Vector3(1))}, {Compose({1, 1.2f, 5}, {}, Vector3(0.4f))});
    AddGround({5, 0, 5});
    StartLive();
    StartVegetation();
    view.cullingMask = LayerBit(Layers::DEFAULT);
    Look(5, 5, 5);
    RunLoads(5);
    // The object at x = 4, height 3, throws its shadow at 4 + 3 = 7. That of the smaller one would
    // fall at 1 + 1.2 = 2.2, which stays lit in both modes.
    const std::vector<float> places{1, 2.2f, 4, 5.5f, 7, 8.5f};
    EXPECT_THAT(Shaded(places), ElementsAre());
    RunFrames(1, 1);
    EXPECT_THAT(Shaded(places), ElementsAre(7));

    vegetationSwitches._useGpuInstancingNew = true;
    // Without a new render, the map from the other mode could still satisfy the check.
    StaticShadowMapMaker::ForceRender(0);
    EXPECT_THAT(Shaded(places), ElementsAre(7));
    EXPECT_FLOAT_EQ(Global<float>("_SSMHalfPixelLength"), 20 * 0.5f / 256);
    // The camera stands 30 up and, at 45 degrees, 30 back along x from the centre of the view: 5 -
    // 30 = -25.
    EXPECT_THAT(Vector3(Global<Vector4>("_SSMCameraWorldPos")), Near({-25, 30, 5}));
}

TEST_F(ShadowsTest, AViewThatBarelyFitsWidensOnceAndThenRests) {
    // A step of 5 ends at size 25, while a step of 0 leaves it at 20. Neither may go on rendering
    // in the hope of a better fit.
    for (const auto& [step, size] : {std::pair(5.0f, 25.0f), {0.0f, 20.0f}}) {
        StaticShadowMapMaker& live = StartLive();
        live._updateCamSizeUnit = step;
        Look(5, 5, 19.5f);
        RunFrames(2);
        EXPECT_TRUE(IsOn("_STATIC_SHADOWMAP_ON"));
        EXPECT_EQ(live.GetSceneObject().ComponentInTree<Camera>()->orthographicSize, size);

        // A render would publish the new strength.
        live._shadowStrength = 0.25f;
        RunFrames(50, 0.1f);
        EXPECT_EQ(Global<float>("_SSMShadowStrength"), 0.5f);
        live.GetSceneObject().DestroyNow();
    }
    EXPECT_THAT(console.Lines(LogType::Info), Contains("<<<出发static render").Times(1));
}

TEST_F(ShadowsTest, AShadowMapThatStartsSwitchedOffStaysOff) {
    auto& statics = Service<StaticShadowMapMaker::Statics>();
    statics._globalOpen = false;
    StartLive();
    RunFrames();
    statics._globalOpen = true;
    // Opening the switch after the first frames brings no map, so its state at the start decides.
    RunFrames(3);
    EXPECT_FALSE(statics._staticShadowMap);
    EXPECT_FALSE(IsOn("_STATIC_SHADOWMAP_ON"));
}

}  // namespace
}  // namespace marchland
