/*
 * Draws small scenes through the whole pipeline and checks single pixels, to pin how renderer
 * passes, image effects and volumes shape the picture. The fixture registers its own volume
 * component and renderer feature and then loads a scene document that names both, so registration
 * has to come first. Feature and Effect hand their work to callbacks, which lets a test supply the
 * body of a pass or an effect. The common ground is a red wall over the left half of the picture.
 */
#include "platform/graphics/pipeline.h"

#include "platform/assets/scene_load.h"
#include "platform/base/callback.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const ValueId AMOUNT("_Amount");
const ValueId SCRATCH("_Scratch");

class Haze final : public VolumeComponent {
public:
    static void Describe(TypeTable<Haze>& type) {
        type.Name("Haze").Base<VolumeComponent>().Field<&Haze::on>("on").Field<&Haze::amount>("amount");
    }
    Haze() {
        // These defaults are where a blend starts: volumes pull the amount away from 10, and `on`
        // stays false unless a volume sets it.
        Declare(on, false);
        Declare(amount, 10.0f);
    }
    bool IsActive() const override { return on->value; }
    bool IsTileCompatible() const override { return false; }

    Handle<BoolParameter> on;
    Handle<FloatParameter> amount;
};

// RenderPass is a private base, so the conversion that Enqueue needs works only inside the class,
// as in AddPasses. The count of Create calls lets a test tell one set-up from one per frame.
class Feature final : public RendererFeature, RenderPass {
public:
    static void Describe(TypeTable<Feature>& type) { type.Name("Feature").Base<RendererFeature>(); }
    void Create() override { ++created; }
    void AddPasses(RenderContext& context) override { context.Enqueue(*this); }

    int created = 0;
    Callback<RenderContext&> execute;

private:
    void Execute(RenderContext& context) override { execute(context); }
};

class Effect final : public Component, public ImageEffect {
public:
    void ProcessImage(RenderTexture& source, RenderTexture& destination) override { process(source, destination); }
    Callback<RenderTexture&, RenderTexture&> process;
};

/// A full-screen material that gives the expression, in which `source` is the colour that was there.
Handle<Material> Filter(std::string_view expression) {
    // fmt turns doubled braces into single ones, so the shader's own braces are doubled and the
    // lone pair takes the expression.
    return MaterialOf(fmt::format(R"(@pass
        @fragment
        #include "depth.glsl"
        uniform sampler2D _MainTex;
        uniform float _Amount;
        in vec2 uv;
        void main() {{ vec4 source = texture(_MainTex, uv); fragmentColor = {}; }})",
                                  expression));
}

class PipelineTest : public DrawingTest {
protected:
    PipelineTest() {
        RegisterType<Haze, Feature>();
        // Strong leaves `on` unset and Weak names no priority or weight, which the volume test
        // relies on. The wall is centred on x = 16 and 32 wide, so it spans x from 0 to 32.
        LoadSceneDocument("Test", R"({"type": "Scene", "objects": [
            {"name": "Settings", "components": [{"type": "PipelineSettings", "renderer":
                {"type": "RendererAsset", "features": [{"type": "Feature", "name": "Mist"}]}}]},
            {"name": "Strong", "components": [{"type": "Volume", "priority": 1, "weight": 0.25,
                "components": [{"type": "Haze", "amount": 50, "active": false}]}]},
            {"name": "Weak", "components": [{"type": "Volume",
                "components": [{"type": "Haze", "on": true, "amount": 30}]}]},
            {"name": "Wall", "position": [16, 32, 10], "scale": [32, 64, 1], "components": [
                {"type": "MeshFilter", "mesh": "builtin#quad"},
                {"type": "MeshRenderer", "materials": [
                    {"type": "Material", "shader": "builtin#Unlit/Color", "values": {"_Color": [1, 0, 0]}}]}]}]})");
        feature = Service<Pipeline>().GetRenderer()->features.at(0).As<Feature>();
        camera = &AddPixelCamera();
        // Where nothing is drawn, the depth read is that of the far plane, so 90 / 100 gives the
        // 0.9 expected beside the wall.
        camera->farClip = 90;
    }

    Feature* feature;
    Camera* camera;
};

TEST_F(PipelineTest, APassReadsTheScenesDepthAndItsBlitsKeepTheValuesTheyWereRecordedWith) {
    const Handle<Material> filter = Filter("vec4(source.r, SceneDepth(uv) / 100.0, source.b + _Amount, 1)");
    feature->execute = [&](RenderContext& context) {
        context.Execute("Mist", [&](CommandBuffer& commands) {
            commands.TakeTemporary(SCRATCH, {context.ScaledWidth(), context.ScaledHeight()});
            // The material changes between the two recordings, and each blit must add the value it
            // was recorded with: 0.2 + 0.4 = 0.6 in blue. If the material were read when the
            // commands run, both would add 0.4.
            filter->values.Set(AMOUNT, 0.2f);
            commands.Blit(&context.ColorTarget(), SCRATCH, filter.Get());
            filter->values.Set(AMOUNT, 0.4f);
            commands.Blit(SCRATCH, &context.ColorTarget(), filter.Get());
        });
    };
    for (const float scale : {1.0f, 0.5f}) {
        Service<Pipeline>().renderScale = scale;
        const Image picture = DrawFrame();
        // The camera stands at a depth of -10 and the wall at 10, so the distance is 20 and green
        // is 20 / 100 = 0.2, at half resolution too.
        EXPECT_THAT(picture.Pixel(5, 5), IsColor({1, 0.2f, 0.6f, 1}));
        EXPECT_THAT(picture.Pixel(50, 5), IsColor({0, 0.9f, 0.6f, 1}));
        // The pass does not give SCRATCH back itself, so the count is zero only if that happens
        // for it after the commands.
        EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), 0);
    }
    feature->active = false;
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(RED));
    // Several frames have been drawn by now, yet Create ran once.
    EXPECT_EQ(std::pair(feature->name, feature->created), std::pair(std::string("Mist"), 1));
}

TEST_F(PipelineTest, TransparentObjectsReadTheDepthOfTheOpaqueOnesWhenTheCameraAsks) {
    camera->GetSceneObject().AddComponent<CameraData>().requiresDepthTexture = true;
    const Handle<Material> glass = Filter("vec4(ScenePosition(uv) / 64.0, 1)");
    glass->renderQueue = Material::TRANSPARENT_QUEUE;
    AddQuad({0, 0, 64, 64}, *glass);
    // The position is that of the wall behind the glass, at the pixel's centre: (8.5, 40.5, 10).
    // The glass must therefore be drawn after the opaque depth is stored, and must not show up in
    // it.
    EXPECT_THAT(DrawFrame().Pixel(8, 40), IsColor({8.5f / 64, 40.5f / 64, 10.0f / 64, 1}));
}

TEST_F(PipelineTest, VolumesBlendByPriorityAndWeightOverTheDefaults) {
    const VolumeStack stack;
    const Haze* haze = stack.Find<Haze>();
    // Weak is applied first and takes 10 to 30, then Strong goes a quarter of the way to 50: 30 +
    // 0.25 * 20 = 35. Strong sets no `on`, so Weak's true survives, while `active` comes from
    // Strong.
    EXPECT_EQ(std::tuple(haze->IsActive(), haze->amount->value, haze->active), std::tuple(true, 35.0f, false));
    Service<Scene>().Find("Weak")->SetActive(false);
    haze = stack.Find<Haze>();
    // Without Weak the blend starts from the default: 10 + 0.25 * 40 = 20.
    EXPECT_EQ(std::pair(haze->IsActive(), haze->amount->value), std::pair(false, 20.0f));

    auto& strong = Service<Scene>().Find("Strong")->RequireComponent<Volume>();
    // A parameter that is missing altogether is passed over, which leaves the default of 10.
    static_cast<Haze*>(strong.FindComponent("Haze"))->amount = nullptr;
    EXPECT_EQ(stack.Find<Haze>()->amount->value, 10);
    LoadSceneDocument("Empty", R"({"type": "Scene", "objects": []})");
    EXPECT_EQ(stack.Find<Haze>(), nullptr);
    EXPECT_EQ(Service<Pipeline>().GetRenderer(), nullptr);
}

TEST_F(PipelineTest, ImageEffectsRunInOrderWhileTheyAreEnabled) {
    std::vector<Effect*> effects;
    for (const char* expression : {"source.brga", "vec4(source.r + 0.2, source.gba)"}) {
        effects.push_back(&camera->GetSceneObject().AddComponent<Effect>());
        // The lambda owns its material through the handle, so the material outlives this loop and
        // is there when the frame is drawn.
        effects.back()->process = [filter = Filter(expression)](RenderTexture& source, RenderTexture& destination) {
            Graphics::Blit(source, destination, filter.Get());
        };
    }
    // Red becomes green by the swizzle, then gains 0.2 red. In the opposite order the added red
    // would be clamped away and the result would be plain green.
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor({0.2f, 1, 0, 1}));
    effects[1]->SetEnabled(false);
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(GREEN));
}

TEST_F(PipelineTest, StepsThatFailAreReportedAndLeaveThePictureAndThePoolWhole) {
    feature->execute = [](RenderContext& context) {
        context.Execute("Mist", [&](CommandBuffer& commands) {
            commands.TakeTemporary(SCRATCH, {4, 4});
            // No target was taken under this name, so the pass fails halfway, with SCRATCH still
            // taken.
            commands.Blit(AMOUNT, &context.ColorTarget());
        });
    };
    camera->GetSceneObject().AddComponent<Effect>().process = [&](RenderTexture&, RenderTexture&) {
        EXPECT_EQ(Camera::Current(), camera);
        // The effect destroys the camera that is rendering and then asks another to render, which
        // is refused as nested. It writes nothing to its destination, yet the wall must still
        // reach the screen.
        camera->GetSceneObject().DestroyNow();
        AddPixelCamera().Render();
    };
    EXPECT_THAT(DrawFrame().Pixel(5, 5), IsColor(RED));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("Mist: no temporary target is named \"_Amount\""),
                                                  HasSubstr("while a camera is rendering")));
    EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), 0);
    EXPECT_EQ(Camera::Current(), nullptr);
}

}  // namespace

}  // namespace marchland
