/*
 * Runs whole frames and judges the fog map maker, the mask fog and the height fog by what comes
 * out: published shader globals, keywords, camera values and picture colours. The fixture gives
 * each test one view, the map maker's shared statics and a renderer, which Use fills with the
 * feature under test. Changes to the view or to a switch are checked after further frames or a new
 * picture.
 */
#include "platform/base/files.h"
#include "platform/graphics/temporary_targets.h"
#include "rendering/fog/fog_map_maker.h"
#include "rendering/fog/fog_volumes.h"
#include "rendering/fog/height_fog.h"
#include "rendering/fog/mask_fog.h"
#include "rendering/fog/render_data_manager.h"
#include "rendering/world_map_test.h"
#include "support/locations.h"

namespace marchland {
namespace {

using testing::HasSubstr;

class FogTest : public WorldMapTest {
protected:
    FogTest() {
        statics._FogMapResolution = 64;
        view.GetSceneObject().AddComponent<CameraData>().postProcessing = true;
        Look(0, 0, 10);
    }

    FogMapMaker& StartMask() {
        return PlaceMapMaker<FogMapMaker>([](FogMapMaker& mask) {
            mask._fogCameraHeight = 30;
            mask.GetTransform().SetPosition({0, 30, 0});
        });
    }

    /// In how many of that many frames, of 0.1 s each, the mask is rendered.
    int RendersIn(int frames) {
        // Taking the matrix out of the globals before each frame makes its presence afterwards
        // proof that this frame published it. Two renders within one frame count as one.
        const ValueId matrix("_CityFogCameraMatrix");
        ValueBlock& globals = Service<ShaderGlobals>().values;
        int renders = 0;
        for (int i = 0; i < frames; ++i) {
            globals.Remove(matrix);
            RunFrames(1, 0.1f);
            renders += globals.Find(matrix) != nullptr;
        }
        return renders;
    }

    /// Puts the feature to use, with a volume that enables it.
    template <class Settings>
    Settings& Use(RendererFeature& feature) {
        renderer->features = {&feature};
        Service<Pipeline>().SetRenderer(renderer.Get());
        const Handle<Settings> settings = Make<Settings>();
        Override(settings->EnableEffect, true);
        SceneObject::New("Volume").AddComponent<Volume>().components = {settings};
        return *settings;
    }

    // Puts a new parameter object in place of the old one, so a handle taken earlier no longer
    // reaches the settings.
    template <class T>
    static void Override(Handle<VolumeParameter<T>>& parameter, T value) {
        parameter = Make<VolumeParameter<T>>(value, true);
    }
    static Handle<Material> SampleMaterial(const std::string& shader) {
        return MaterialOf(ReadFile(SourcePath("sample/game/world/look/" + shader)));
    }

    FogMapMaker::Statics& statics = Service<FogMapMaker::Statics>();
    Handle<RendererAsset> renderer = Make<RendererAsset>();
};

TEST_F(FogTest, TheMaskRendersOnlyWhenTheViewLeavesItAfterAZoomOrOnRequest) {
    const Camera& camera = *StartMask().GetSceneObject().ComponentInTree<Camera>();
    EXPECT_EQ(RendersIn(30), 1);
    Look(9, -9, 10);
    EXPECT_EQ(RendersIn(30), 0);
    Look(11, -9, 10);
    EXPECT_EQ(RendersIn(1), 1);
    EXPECT_THAT(camera.GetTransform().Position(), Near({11, 30, -9}));

    // The camera's size is already 35 after five frames, or 0.5 s, with no render yet. The single
    // render follows within the next three seconds.
    Look(11, -9, 30);
    EXPECT_EQ(RendersIn(5), 0);
    EXPECT_NEAR(camera.orthographicSize, 35, 0.01f);
    EXPECT_EQ(RendersIn(30), 1);
    Look(11, -9, 12);
    EXPECT_EQ(RendersIn(30), 1);
    EXPECT_NEAR(camera.orthographicSize, 20, 0.01f);

    // The later request replaces the earlier one: the mask renders within 0.3 s, and no second
    // render follows for the one-second request.
    FogMapMaker::ForceRender(1);
    FogMapMaker::ForceRender(0.25f);
    EXPECT_EQ(RendersIn(3), 1);
    EXPECT_EQ(RendersIn(30), 0);
}

TEST_F(FogTest, TheKeywordIsOffWhileTheMaskCannotBeValid) {
    FogMapMaker& mask = StartMask();
    // True raises an obstacle and false takes it away. The view stands at height 10, so a limit of
    // 9 shuts the mask off, while -1 allows that height.
    const std::function<void(bool)> obstacles[] = {
        [&](bool on) { statics._globalOpen = !on; },
        [&](bool on) { mask.SetEnabled(!on); },
        [&](bool on) { mask._maxCamHeight = on ? 9 : -1; },
        [&](bool on) { Look(0, 0, on ? 70 : 10); },
        [&](bool on) { mask._mainCamera = on ? nullptr : &view; },
    };
    mask._updateNearPlane = false;
    RunFrames();
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(&obstacle - obstacles);
        obstacle(true);
        EXPECT_EQ(RendersIn(10), 0);
        EXPECT_FALSE(IsOn("_HEIGHT_FOG_ON"));
        // The mask from before the obstacle no longer counts as valid, so one new render has to
        // follow.
        obstacle(false);
        EXPECT_EQ(RendersIn(10), 1);
        EXPECT_TRUE(IsOn("_HEIGHT_FOG_ON"));
    }

    mask.GetSceneObject().DestroyNow();
    EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), 0);
    EXPECT_EQ(FogMapMaker::PublishedMask(), nullptr);
}

TEST_F(FogTest, TheNearPlaneFollowsTheHeightWhateverTheSwitchSays) {
    statics._globalOpen = false;
    StartMask();
    // Heights 2 and 10 share the lower end, 0.3, and 500 gives 120. The value for 55 is their
    // midpoint, (0.3 + 120) / 2 = 60.15, so it checks the rise in between.
    for (const auto& [height, near] : {std::pair(2.0f, 0.3f), {10, 0.3f}, {55, 60.15f}, {500, 120}}) {
        Look(0, 0, height);
        RunFrames();
        EXPECT_FLOAT_EQ(view.nearClip, near);
    }
}

TEST_F(FogTest, FoggedGroundDiffersFromClearedGroundAndTheBlurSoftensTheEdge) {
    AddSlab({0, 0, 0}, 100, *ColorMaterial(GREEN));
    // This slab clears the fog above it but does not show itself, which is why the picture is
    // green at its centre and not white.
    AddSlab({-5, 0, 5}, 10, *ColorMaterial(WHITE)).SetLayer(Service<Layers>().Find("CityFogMask"));
    StartMask();
    const Handle<MaskFogRenderFeature> feature = Make<MaskFogRenderFeature>();
    feature->material = SampleMaterial("mask_fog.shader");
    feature->_blurMat = SampleMaterial("mask_blur.shader");
    feature->_blurEnable = false;
    auto& settings = Use<CityMaskFogVolume>(*feature);
    Override(settings.FogIntensity, 1.0f);
    Override(settings.FogNoiseAmount, 0.0f);
    Override(settings.FogUpColor, RED);

    const Image sharp = Picture();
    // The slab ends at x = 0. The point 0.6 past it is fully fogged in the sharp mask, yet near
    // enough for the blur to let some green through. The point at z = -5 below would be clear if
    // the mask were flipped along z.
    const Vector3 cleared(-5, 0, 5), besideEdge(0.6f, 0, 5), fogged(5, 0, 5);
    EXPECT_THAT(ColorAt(sharp, cleared), IsColor(GREEN));
    for (const Vector3& point : {fogged, besideEdge, Vector3(-5, 0, -5)}) {
        EXPECT_THAT(ColorAt(sharp, point), IsColor(RED));
    }

    feature->SetBlur(true);
    feature->SetBlurParams(0.5f, 3, 1);
    const Image soft = Picture();
    EXPECT_GT(ColorAt(soft, besideEdge).g, 0.1f);
    EXPECT_THAT(ColorAt(soft, fogged), IsColor(RED));
    EXPECT_EQ(feature->_blurMat->values.GetFloat(ValueId("_BlurSize")), 2);

    settings.active = false;
    EXPECT_THAT(ColorAt(Picture(), fogged), IsColor(GREEN));
}

TEST_F(FogTest, TheHeightFogFindsTheWorldFromItsRaysAndObeysItsSwitches) {
    AddSlab({0, 0, 0}, 100, *ColorMaterial(BLACK));
    AddSlab({3, 4, -2}, 2, *ColorMaterial(BLACK));
    const Handle<HeightFogRenderFeature> feature = Make<HeightFogRenderFeature>();
    feature->name = "HFog";
    RenderDataManager& features = RenderDataManager::RequireInstance();
    EXPECT_THAT(FailureOf([&] { features.ActiveFog(true); }), HasSubstr("rendererDataList"));
    renderer->features = {feature};
    features.rendererDataList = {renderer};
    EXPECT_THAT(FailureOf([&] { features.SetHFogMat(nullptr); }), HasSubstr("no pass"));

    auto& settings = Use<HeightFogVolume>(*feature);
    settings.active = false;
    const auto foggedColor = [&] { return ColorAt(Picture(), {3, 4, -2}); };
    EXPECT_THAT(foggedColor(), IsColor(BLACK));
    // Shows as a colour the world position rebuilt from ray and depth. The matrix rows hold the
    // corner rays in the order lower left, lower right, upper right, upper left. With a fog height
    // of 10, the point (3, 4, -2) gives 3 / 10 + 0.5 = 0.8, then 0.9 and 0.3, as expected below.
    features.SetHFogMat(MaterialOf(R"(
        @pass
        @fragment
        #include "depth.glsl"
        uniform mat4 _FrustumCornersRay;
        uniform float _FogHeight;
        in vec2 uv;
        void main() {
            mat4 rays = transpose(_FrustumCornersRay);
            vec3 ray = mix(mix(rays[0], rays[1], uv.x), mix(rays[3], rays[2], uv.x), uv.y).xyz;
            fragmentColor = vec4((CameraPosition + ray * SceneDepth(uv)) / _FogHeight + 0.5, 1.0);
        })")
                            .Get());
    // Neither call may change the picture: the red material does not take the first one's place,
    // and "hfog" differs in case from the feature's name.
    features.SetHFogMat(ColorMaterial(RED).Get());
    features.ActiveFeature(false, "hfog");
    EXPECT_THAT(foggedColor(), IsColor({0.8f, 0.9f, 0.3f, 1}, 0.02f));

    const std::function<void(bool)> switches[] = {
        [&](bool on) { features.ActiveFog(on); },
        [&](bool on) { settings.EnableEffect->value = on; },
        [&](bool on) { view.GetSceneObject().RequireComponent<CameraData>().postProcessing = on; },
    };
    // Each switch goes back on before the next is tried, so a black picture is due to one switch
    // alone.
    for (const auto& setSwitch : switches) {
        setSwitch(false);
        EXPECT_THAT(foggedColor(), IsColor(BLACK)) << "case " << &setSwitch - switches;
        setSwitch(true);
    }
}

}  // namespace
}  // namespace marchland
