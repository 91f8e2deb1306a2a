/*
 * Draws quads, meshes and instanced cubes with pixel cameras and reads back pixels and counters,
 * to pin what is culled, in what order things are drawn and which values a shader sees. The
 * fixture's camera maps one unit to one pixel, so a quad's rectangle is also the area it covers on
 * the 64 by 64 screen, with y counted upwards. A test adds its objects, lets DrawFrame render them
 * and compares colours worked out by hand. Counters are read after the frame they describe.
 */
#include "platform/device/screen.h"
#include "platform/graphics/light.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

const ValueId COLOR("_Color");
constexpr Rect WHOLE{0, 0, 64, 64};
constexpr Rect LEFT{0, 0, 32, 64};
constexpr Rect RIGHT{32, 0, 32, 64};

Handle<Material> Translucent(Color color) {
    Handle<Material> material = Make<Material>(BuiltinShader("Unlit/Transparent"));
    material->values.Set(COLOR, color);
    return material;
}

class Drawing : public DrawingTest {
protected:
    Camera& camera = AddPixelCamera();
};

TEST_F(Drawing, NeedsNoContextUntilSomethingIsDrawn) {
    camera.backgroundColor = BLUE;
    // The quad starts at x = 100, outside the view, so two frames pass with nothing to draw. The
    // capture must still show the background colour.
    AddQuad({100, 0, 8, 8}, *ColorMaterial(RED));
    RunFrames(2);
    EXPECT_FALSE(Graphics::HasContext());
    EXPECT_THAT(Graphics::CaptureScreen().Pixel(5, 5), IsColor(BLUE));
}

TEST_F(Drawing, AnObjectCoversExactlyItsPixelsAndTheNearerOneWins) {
    // The quads overlap so that both orders occur: green is nearer than red and added before it,
    // blue is nearer than red and added after it. Depth has to decide, not the order of adding.
    AddQuad({8, 40, 8, 8}, *ColorMaterial(GREEN), 1);
    AddQuad({12, 40, 8, 8}, *ColorMaterial(RED), 2);
    AddQuad({18, 40, 8, 8}, *ColorMaterial(BLUE), 0);
    const Image picture = DrawFrame();
    // A quad from 8 with a size of 8 covers 8 to 15 and not 16. Green therefore ends at (15, 47),
    // and (16, 47) shows the red one behind it.
    const std::tuple<int, int, Color> cases[] = {{7, 40, BLACK}, {8, 39, BLACK}, {8, 40, GREEN}, {15, 47, GREEN},
                                                 {16, 47, RED},  {18, 47, BLUE}, {18, 48, BLACK}};
    for (const auto& [x, y, color] : cases) EXPECT_THAT(picture.Pixel(x, y), IsColor(color)) << x << ", " << y;
}

TEST_F(Drawing, TranslucentObjectsBlendFromBackToFrontUnlessTheirQueuesDiffer) {
    const Handle<Material> front = Translucent({1, 0, 0, 0.5f});
    AddQuad(WHOLE, *front, 0);
    AddQuad(WHOLE, *Translucent({0, 1, 0, 0.5f}), 1);
    AddQuad(WHOLE, *ColorMaterial(BLUE), 2);
    // Over blue, green at half gives (0, 0.5, 0.5), and then red at half gives (0.5, 0.25, 0.25).
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor({0.5f, 0.25f, 0.25f, 1}));
    // One below the other translucent object's queue, so the nearer red is now drawn before the
    // green: (0.5, 0, 0.5), then (0.25, 0.5, 0.25). The green still shows although it lies behind,
    // so red must not have blocked it by depth.
    front->renderQueue = 2999;
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor({0.25f, 0.5f, 0.25f, 1}));
}

TEST_F(Drawing, BacksAreCulledAndAMirroredObjectKeepsItsFront) {
    const Handle<Material> red = ColorMaterial(RED);
    AddQuad(LEFT, *red).GetTransform().SetAngles({0, 180, 0});
    // A negative scale on one axis reverses the winding of the triangles on screen. Culling has to
    // allow for that, or the front of a mirrored object would vanish as if it were its back.
    AddQuad(RIGHT, *red).GetTransform().SetLocalScale({-32, 64, 1});
    const Image picture = DrawFrame();
    EXPECT_THAT(picture.Pixel(16, 5), IsColor(BLACK));
    EXPECT_THAT(picture.Pixel(48, 5), IsColor(RED));
}

TEST_F(Drawing, OnlyWhatIsOnTheCamerasLayersAndInItsViewIsDrawn) {
    const Handle<Material> red = ColorMaterial(RED);
    camera.cullingMask = LayerBit(9);
    AddQuad(LEFT, *red);
    // One area reaches into the view from x = 60, one begins just past its edge at 65, and one has
    // no valid position. Only the first may be drawn, hence the two triangles counted below.
    for (const Rect area : {Rect{60, 0, 100, 8}, Rect{65, 0, 8, 8}, Rect{NAN, 0, 8, 8}}) {
        AddQuad(area, *red).GetSceneObject().SetLayer(9);
    }
    const Image picture = DrawFrame();
    EXPECT_THAT(picture.Pixel(5, 5), IsColor(BLACK));
    EXPECT_THAT(picture.Pixel(62, 5), IsColor(RED));
    EXPECT_EQ(Graphics::Counters().triangles, 2);
}

TEST_F(Drawing, WhatLiesBeyondAnySideOfTheViewIsLeftOutAndWhatTouchesItIsDrawn) {
    // The camera stands at a depth of -10 and sees from 0.3 to 1000 in front of it.
    const Handle<Material> red = ColorMaterial(RED);
    // Each quad misses the view by one unit: -9 + 8 = -1 ends left of 0, and 65 starts right of
    // 64. In depth, -10 is at the camera itself and 991 is 1001 away from it.
    const std::pair<Rect, float> beyond[] = {{{-9, 20, 8, 8}, 0}, {{65, 20, 8, 8}, 0},   {{20, -9, 8, 8}, 0},
                                             {{20, 65, 8, 8}, 0}, {{20, 20, 8, 8}, -10}, {{20, 20, 8, 8}, 991}};
    // These reach in by one unit at the sides, as -7 + 8 = 1. In depth, -9.5 is 0.5 in front of
    // the camera, and 989 is 999 away.
    const std::pair<Rect, float> touching[] = {{{-7, 20, 8, 8}, 0}, {{63, 20, 8, 8}, 0},     {{20, -7, 8, 8}, 0},
                                               {{20, 63, 8, 8}, 0}, {{20, 20, 8, 8}, -9.5f}, {{20, 20, 8, 8}, 989}};
    for (const auto& [area, depth] : beyond) AddQuad(area, *red, depth);
    for (const auto& [area, depth] : touching) AddQuad(area, *red, depth);
    DrawFrame();
    EXPECT_EQ(Graphics::Counters().triangles, 2 * std::size(touching));
}

TEST_F(Drawing, AnOverlayDrawsOverItsBaseAtFullSizeWhateverTheDepth) {
    Camera& overlay = AddPixelCamera();
    overlay.renderType = CameraRenderType::Overlay;
    overlay.cullingMask = LayerBit(Layers::UI);
    camera.cullingMask = ~overlay.cullingMask;
    AddQuad(WHOLE, *ColorMaterial(RED), 0);
    AddQuad({5, 5, 1, 1}, *Translucent({0, 1, 0, 0.5f}), 50).GetSceneObject().SetLayer(Layers::UI);
    // An overlay draws nothing by itself; it has to be in a base camera's stack.
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(RED));

    // The overlay is listed twice but may draw once: one blend gives (0.5, 0.5, 0), two would give
    // (0.25, 0.75, 0).
    camera.stack = {&overlay, &overlay};
    for (const float scale : {1.0f, 0.25f}) {
        Service<Pipeline>().renderScale = scale;
        const Image picture = DrawFrame();
        // The green quad lies at 50, behind the red one at 0, so the base's depth must not hide
        // it. At a quarter of the scale a quad of one pixel can stay sharp only if the overlay is
        // drawn at full size.
        EXPECT_THAT(picture.Pixel(5, 5), IsColor({0.5f, 0.5f, 0, 1}));
        EXPECT_THAT(picture.Pixel(6, 5), IsColor(RED));
    }
}

TEST_F(Drawing, BaseCamerasRenderByTheirOrderAndOneThatClearsOnlyDepthKeepsThePicture) {
    // This camera was added first, so only its higher order makes it render second, on top of the
    // blue that the other one leaves.
    camera.order = 1;
    camera.clearMode = ClearMode::DepthOnly;
    Camera& first = AddPixelCamera();
    first.backgroundColor = BLUE;
    first.cullingMask = 0;
    AddQuad(LEFT, *ColorMaterial(RED));
    const Image picture = DrawFrame();
    EXPECT_THAT(picture.Pixel(5, 5), IsColor(RED));
    EXPECT_THAT(picture.Pixel(40, 5), IsColor(BLUE));

    first.SetEnabled(false);
    Service<Screen>() = {80, 64};
    // Nobody clears the colour now and the screen has just grown, so the picture has to start out
    // black rather than with leftovers.
    EXPECT_THAT(DrawFrame().Pixel(79, 5), IsColor(BLACK));
}

TEST_F(Drawing, AKeywordChoosesTheVariant) {
    AddQuad(WHOLE, *MaterialOf(R"(@keywords OTHER GO_GREEN
        @pass
        @fragment
        void main() {
        #ifdef GO_GREEN
            fragmentColor = vec4(0, 1, 0, 1);
        #else
            fragmentColor = vec4(1, 0, 0, 1);
        #endif
        })"));
    // Going back to false checks that the first variant is chosen again after the second has been
    // used.
    for (const bool enabled : {false, true, false}) {
        Service<ShaderGlobals>().SetKeyword("GO_GREEN", enabled);
        EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(enabled ? GREEN : RED));
    }
}

TEST_F(Drawing, AValueComesFromOverridesElseMaterialElseDefaultElseGlobals) {
    const ValueId level("_Level");
    // The same precedence must hold for a plain uniform and for a value passed per instance.
    for (const std::string declaration : {"uniform float _Level;", "@instance float _Other _Level"}) {
        const std::string body = "\n@pass\n@fragment\nvoid main() { fragmentColor = vec4(_Level, 0, 0, 1); }";
        Handle<Material> material = MaterialOf(declaration + body);
        MeshRenderer& renderer = AddQuad(LEFT, *material);
        MeshRenderer& neighbour = AddQuad(RIGHT, *material);
        Service<ShaderGlobals>().values.Set(level, 0.2f);
        EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor({0.2f, 0, 0, 1}));
        // The new shader brings a default of 0.4, which beats the global 0.2 that is still set.
        material->shader = Make<Shader>("defaults", "@default _Level 0.4\n" + declaration + body);
        EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor({0.4f, 0, 0, 1}));
        material->values.Set(level, 0.6f);
        // The override belongs to one renderer, so the neighbour with the same material keeps
        // showing the material's 0.6.
        renderer.overrides.Set(level, 0.8f);
        const Image picture = DrawFrame();
        EXPECT_THAT(picture.Pixel(5, 5), IsColor({0.8f, 0, 0, 1}));
        EXPECT_THAT(picture.Pixel(40, 5), IsColor({0.6f, 0, 0, 1}));
        // As a plain uniform, the differing values need one call per object. As an instance value
        // they travel with each instance, so both objects fit in one.
        EXPECT_EQ(Graphics::Counters().drawCalls, declaration.starts_with('@') ? 1 : 2);
        // The next round puts its quads in the same places, so these must be out of the way.
        renderer.SetEnabled(false);
        neighbour.SetEnabled(false);
    }
}

TEST_F(Drawing, ObjectsThatShareMeshAndMaterialMakeOneCall) {
    const Handle<Material> materials[] = {ColorMaterial(RED), ColorMaterial(GREEN)};
    for (int i = 0; i < 60; ++i) {
        const auto place = static_cast<float>(i);
        // Colours alternate with growing depth, so strict depth order would change material at
        // each object. The override differs per object but the shader does not read it, so it must
        // not split the calls.
        AddQuad({place, 0, 1, 1}, *materials[i % 2], place).overrides.Set(ValueId("_Unused"), place);
    }
    const Image picture = DrawFrame();
    for (int x = 0; x < 60; ++x) EXPECT_THAT(picture.Pixel(x, 0), IsColor(x % 2 == 0 ? RED : GREEN));
    const RenderCounters counters = Graphics::Counters();
    // 60 quads of 4 vertices and 2 triangles make 240 and 120, in one call per material.
    EXPECT_EQ(std::tuple(counters.passes, counters.drawCalls, counters.vertices, counters.triangles),
              std::tuple(2, 2, 240, 120));
}

TEST_F(Drawing, InstancedDrawsLastOneFrameAndReachTheCameraTheyName) {
    Camera& other = AddPixelCamera();
    other.targetTexture = Make<RenderTexture>(TargetDescription{64, 64});
    const Handle<Material> red = ColorMaterial(RED);
    const auto queue = [&](float x, Camera* only) {
        // This array ends with the lambda, while the cameras draw later in DrawFrame, so the
        // queued draw cannot lean on it by then.
        const Matrix4 matrices[] = {Compose({x, 8, 0}, {}, Vector3(4)), Compose({x, 24, 0}, {}, Vector3(4))};
        Graphics::DrawInstanced({.mesh = &BuiltinMesh("cube"), .material = red.Get(), .matrices = matrices}, only);
    };
    EXPECT_THAT(FailureOf([&] { queue(8, nullptr); }), HasSubstr("does not allow instancing"));
    red->instancing = true;
    queue(8, nullptr);
    queue(24, &other);

    // A cube of size 4 at (8, 24) covers 6 to 10 across and 22 to 26 up. The draw without a camera
    // reaches both cameras; the one at x = 24 shows up only in the other's texture.
    const Image picture = DrawFrame();
    EXPECT_THAT(picture.Pixel(8, 24), IsColor(RED));
    EXPECT_THAT(picture.Pixel(24, 24), IsColor(BLACK));
    EXPECT_THAT(other.targetTexture->ReadPixels().Pixel(8, 8), IsColor(RED));
    EXPECT_THAT(other.targetTexture->ReadPixels().Pixel(24, 8), IsColor(RED));
    EXPECT_THAT(DrawFrame().Pixel(8, 24), IsColor(BLACK));
}

TEST_F(Drawing, ShadersSeeTheLightTheShadowFlagsAndEveryPass) {
    auto& light = SceneObject::New("Sun").AddComponent<Light>();
    light.intensity = 0.8f;
    // Turned down by 60 degrees, the light meets the quads, which face the camera, with a cosine
    // of 0.5, so red is 0.8 * 0.5 = 0.4.
    light.GetTransform().SetAngles({60, 0, 0});
    const Handle<Material> material = MaterialOf(R"(
        @pass
        @vertex
        out vec3 normal;
        void main() { normal = WorldNormal(vertexNormal); gl_Position = ClipPosition(vertexPosition); }
        @fragment
        in vec3 normal;
        void main() { fragmentColor = vec4(LightColor.r * dot(normal, LightDirection), 0, 0, 1); }
        @pass
        @blend add
        @fragment
        void main() { fragmentColor = vec4(0, CastsShadows, ReceivesShadows, 1); })");
    // The second pass adds the two flags to the first pass's red: casting in green, receiving in
    // blue. Each quad switches off one of them.
    AddQuad(LEFT, *material).casting = ShadowCasting::Off;
    AddQuad(RIGHT, *material).receivesShadows = false;
    const Image picture = DrawFrame();
    EXPECT_THAT(picture.Pixel(5, 5), IsColor({0.4f, 0, 1, 1}));
    EXPECT_THAT(picture.Pixel(40, 5), IsColor({0.4f, 1, 0, 1}));
}

TEST_F(Drawing, ADisabledCameraRendersTheCastersIntoADepthTexture) {
    Camera& sun = AddPixelCamera();
    // A disabled camera is left out of the frame but still renders when asked to directly.
    sun.SetEnabled(false);
    sun.nearClip = 0;
    sun.farClip = 50;
    sun.targetTexture = Make<RenderTexture>(TargetDescription{64, 64, TargetFormat::Depth});
    AddQuad(LEFT, *ColorMaterial(RED)).casting = ShadowCasting::ShadowsOnly;
    AddQuad(RIGHT, *ColorMaterial(RED)).casting = ShadowCasting::Off;
    sun.Render();
    const Image depths = sun.targetTexture->ReadPixels();
    // The quad lies 10 in front of the camera, and with a near plane of 0 the stored depth is 10 /
    // 50 = 0.2. Where no caster is drawn, the cleared value of 1 remains.
    EXPECT_NEAR(depths.Pixel(5, 5).r, 10.0f / 50, 0.005f);
    EXPECT_EQ(depths.Pixel(40, 5).r, 1);
    // An object that only casts shadows stays out of the ordinary picture.
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(BLACK));
}

TEST_F(Drawing, BuiltInMeshesShowTheirOutsides) {
    const Handle<Material> normals = MaterialOf(R"(@pass
        @vertex
        out vec3 normal;
        void main() { normal = vertexNormal; gl_Position = ClipPosition(vertexPosition); }
        @fragment
        in vec3 normal;
        void main() { fragmentColor = vec4(normal * 0.5 + 0.5, 1); })");
    auto& filter = AddQuad(WHOLE, *normals).GetSceneObject().RequireComponent<MeshFilter>();
    for (const char* name : {"quad", "cube", "sphere"}) {
        filter.mesh = &BuiltinMesh(name);
        // The side facing the camera has the normal (0, 0, -1), which is stored as (0.5, 0.5, 0).
        // An inside face would show 1 in blue. The tolerance makes room for the sphere, whose
        // facets only come close to that normal.
        EXPECT_THAT(DrawFrame().Pixel(32, 32), IsColor({0.5f, 0.5f, 0, 1}, 0.03f)) << name;
    }
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsReportedOnceWithItsLineAndTheRestIsDrawn) {
    AddQuad(LEFT,
            *MaterialOf("@name Bad\n\n@pass\n@fragment\n#include \"lighting.glsl\"\nvoid main() {\nmissing = 1;\n}"));
    AddQuad(RIGHT, *ColorMaterial(RED));
    RunFrames(2);
    EXPECT_THAT(DrawFrame().Pixel(40, 5), IsColor(RED));
    // Three frames try the shader, yet one error is expected. The faulty statement is on the
    // seventh line of the source, and the include above it must not shift that number.
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("\"test.shader\""), HasSubstr("line 7:"), HasSubstr("missing"))));
}

TEST_F(Drawing, WhatWasDestroyedIsLeftOutAndGivesBackItsMemory) {
    const Handle<Material> material = Translucent(RED);
    MeshRenderer& renderer = AddQuad(WHOLE, *material);
    RunFrames();
    // The first frame has put the quad on the device, so this baseline differs from later readings
    // only by the texture.
    const std::int64_t bytes = Graphics::DeviceBytes();

    const auto texture = Make<Texture2D>(FilledImage(16, 16, BLACK));
    material->values.Set(ValueId("_MainTex"), texture.Get());
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(BLACK));
    EXPECT_EQ(Graphics::DeviceBytes(), bytes + 16 * 16 * 4);
    texture->Destroy();
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(RED));
    // Once the texture is destroyed its 16 * 16 * 4 = 1024 bytes are returned, and the material
    // draws as if none were set.
    EXPECT_EQ(Graphics::DeviceBytes(), bytes);

    // Three quads, each lacking one thing: its mesh, its shader or its material. Any one that was
    // still drawn would turn the picture red.
    renderer.GetSceneObject().RequireComponent<MeshFilter>().mesh->Destroy();
    AddQuad(WHOLE, *ColorMaterial(RED)).materials[0]->shader->Destroy();
    AddQuad(WHOLE, *Translucent(RED)).materials[0]->Destroy();
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(BLACK));
}

}  // namespace

}  // namespace marchland
