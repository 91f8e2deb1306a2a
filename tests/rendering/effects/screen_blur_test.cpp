/*
 * Draws a screen with one white quarter and judges the blur by how many grey pixels appear along
 * its edges. A request either blurs the camera's picture until it is disabled, or hands one
 * reduced picture to a receiver. The tests follow each request to its end: the picture delivered,
 * the flags cleared, the material's last value, and the number of temporary targets still taken.
 * Since the fixture keeps handles to delivered pictures, that number must equal the pictures it
 * holds.
 */
#include "platform/base/files.h"
#include "platform/graphics/temporary_targets.h"
#include "rendering/effects/screen_blur_effect.h"
#include "support/drawing_test.h"
#include "support/locations.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The bottom-left quarter of the screen is white, and the rest black.
class ScreenBlur : public DrawingTest {
protected:
    // The camera and the effect are member initialisers, so they exist before this body runs. The
    // effect is switched off so that nothing is blurred until a test asks for it.
    ScreenBlur() {
        AddQuad({0, 0, 32, 32}, *ColorMaterial(WHITE));
        effect.blur_mat = MaterialOf(ReadFile(SourcePath("sample/game/scenes/3001/blur.shader")));
        effect.SetEnabled(false);
    }

    /// How many pixels are grey along the bottom row, and along the left column.
    static std::pair<int, int> EdgeWidths(const Image& image) {
        // Grey is a red value between 0.05 and 0.95, which leaves out pure black and white as well
        // as small rounding errors.
        const auto isGrey = [&](int x, int y) { return std::abs(image.Pixel(x, y).r - 0.5f) < 0.45f; };
        std::pair<int, int> widths;
        // One index runs along both edges, so the image has to be square.
        for (int i = 0; i < image.Width(); ++i) {
            widths.first += isGrey(i, 0);
            widths.second += isGrey(0, i);
        }
        return widths;
    }

    static constexpr std::pair<int, int> SHARP{0, 0};

    Camera& camera = AddPixelCamera();
    ScreenBlurEffect& effect = camera.GetSceneObject().AddComponent<ScreenBlurEffect>();
    std::vector<Handle<RenderTexture>> shots;
    // Keeps what it is handed and never gives it back, which the counts of taken targets rely on.
    ScreenBlurEffect::Receiver keep = [this](RenderTexture& shot) { shots.emplace_back(&shot); };
};

TEST_F(ScreenBlur, ALastingBlurWidensEdgesBothWaysUntilItIsDisabled) {
    effect.EnableBlurRender(BlurType::Normal, BlurData{2, 3, 1, 0.5f});
    RunFrames();
    EXPECT_THAT(EdgeWidths(DrawFrame()), testing::Pair(testing::Ge(6), testing::Ge(6)));
    // The fields are size, iterations, reduction and spread, so the last iteration leaves 2 x (0.5
    // x 3 + 1) = 5.
    EXPECT_EQ(effect.blur_mat->values.GetFloat(ValueId("_BlurSize")), 2 * (0.5f * 3 + 1));
    effect.DisabledBlurRender();
    EXPECT_EQ(EdgeWidths(DrawFrame()), SHARP);
}

TEST_F(ScreenBlur, AScreenshotIsReducedAndLeavesTheScreenSharp) {
    // Empty braces ask for the default settings, which reduce 64 pixels to 16, whereas an explicit
    // BlurData() is all zeros and is refused.
    effect.EnableBlurRender(BlurType::ScreenShot, {}, keep);
    EXPECT_EQ(EdgeWidths(DrawFrame()), SHARP);
    EXPECT_FALSE(effect.IsEnabled());
    // With no iterations the picture is only reduced: 64 / 3 gives 21 pixels, and 64 / 1000 would
    // give 0 but is held at 1. In the 21 pixels the white ends near 10.7, so (8, 8) is white and
    // (8, 12) black.
    for (const int factor : {3, 1000}) {
        effect.EnableBlurRenderCapture(BlurType::ScreenShot, BlurData{1, 0, factor, 1}, keep);
        RunFrames();
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0]->Width(), 16);
    EXPECT_EQ(shots[0]->Height(), 16);
    EXPECT_GE(EdgeWidths(shots[0]->ReadPixels()).first, 4);
    EXPECT_EQ(shots[1]->Width(), 21);
    EXPECT_THAT(shots[1]->ReadPixels().Pixel(8, 8), IsColor(WHITE));
    EXPECT_THAT(shots[1]->ReadPixels().Pixel(8, 12), IsColor(BLACK));
    EXPECT_EQ(shots[2]->Width(), 1);
}

// Pixel (15, 15) of the 16 lies in the black part of the first camera's picture, so red there
// shows that the later camera had already been drawn.
TEST_F(ScreenBlur, OnACameraTheCaptureHandsOverItsImageElseTheFinishedScreen) {
    // A camera drawn later, as the UI is, covers the whole screen in red.
    Camera& later = AddPixelCamera();
    later.order = 1;
    later.backgroundColor = RED;
    auto& cameraless = SceneObject::New("Cameraless").AddComponent<ScreenBlurEffect>();
    cameraless.blur_mat = effect.blur_mat;

    effect.EnableBlurRenderCapture(BlurType::ScreenShot, {}, keep);
    cameraless.EnableBlurRenderCapture(BlurType::ScreenShot, {}, keep);
    RunFrames(2);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_THAT(shots[0]->ReadPixels().Pixel(15, 15), IsColor(BLACK)) << "the camera's own image, without the red";
    EXPECT_THAT(shots[1]->ReadPixels().Pixel(15, 15), IsColor(RED));
    for (const ScreenBlurEffect* each : {&effect, &cameraless}) {
        EXPECT_FALSE(each->IsEnabled() || each->render_blur_screenShot || each->render_blur_effect);
    }
}

TEST_F(ScreenBlur, EveryTargetGoesBackButThoseHandedOver) {
    const auto shoot = [&] { effect.EnableBlurRender(BlurType::ScreenShot, {}, keep); };
    const auto capture = [&] { effect.EnableBlurRenderCapture(BlurType::ScreenShot, {}, keep); };
    // The new request is made while the first picture is still being delivered, and must not be
    // lost when the first one is cleared. It uses the plain receiver, so the chain ends after two.
    const auto askAgain = [&](RenderTexture& shot) { keep(shot), shoot(); };
    // Runs the effect's capture routine on another object, so that it can be stopped alone or
    // outlast the effect.
    auto& bystander = SceneObject::New("Bystander").AddComponent<MeshFilter>();
    const struct {
        const char* name;
        std::function<void()> requests;
        std::size_t handedOver;
    } cases[] = {
        {"a second request replaces the first", [&] { shoot(), shoot(); }, 1},
        {"so does one without a receiver", [&] { shoot(), effect.EnableBlurRender(BlurType::ScreenShot); }, 0},
        {"two captures", [&] { capture(), capture(); }, 1},
        {"a lasting blur goes first", [&] { effect.EnableBlurRenderCapture(BlurType::Normal), shoot(); }, 0},
        {"disabled in time", [&] { capture(), effect.DisabledBlurRender(); }, 0},
        {"the receiver asks again", [&] { effect.EnableBlurRender(BlurType::ScreenShot, {}, askAgain); }, 2},
        {"a stopped capture", [&] { shoot(), bystander.StopRoutine(bystander.StartRoutine(effect.CaptureBlur())); }, 1},
        {"the effect goes", [&] { shoot(), bystander.StartRoutine(effect.CaptureBlur()), effect.DestroyNow(); }, 0},
    };
    for (const auto& each : cases) {
        effect.DisabledBlurRender();
        // Pictures pile up over the cases, so a case is judged by the increase, while the taken
        // targets are compared with the whole pile.
        const std::size_t before = shots.size();
        each.requests();
        RunFrames(3);
        EXPECT_EQ(shots.size() - before, each.handedOver) << each.name;
        EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), std::ssize(shots)) << each.name;
    }
}

TEST_F(ScreenBlur, TheMaterialEndsAsTheLastIterationLeftItAlsoWhenNobodyReceivesTheBlur) {
    auto& cameraless = SceneObject::New("Cameraless").AddComponent<ScreenBlurEffect>();
    cameraless.blur_mat = effect.blur_mat;
    // The last iteration, i = iterations, sets size x (spread x i + 1).
    const struct {
        const char* name;
        /// By the capture of an object without a camera, else by the camera's image step.
        bool captured;
        BlurType type;
        BlurData data;
        float expected;
    } cases[] = {
        {"a screenshot for nobody", false, BlurType::ScreenShot, {2, 3, 1, 1}, 2 * (1 * 3 + 1)},
        {"a captured screenshot for nobody", true, BlurType::ScreenShot, {1, 4, 2, 0.5f}, 1 * (0.5f * 4 + 1)},
        {"a capture of a lasting blur", true, BlurType::Normal, {3, 2, 4, 2}, 3 * (2 * 2 + 1)},
        {"no iteration", true, BlurType::Normal, {3, 0, 4, 2}, 0.5f},
    };
    for (const auto& each : cases) {
        // A known value before each case shows whether the material was written: without
        // iterations the 0.5 must survive.
        effect.blur_mat->values.Set(ValueId("_BlurSize"), 0.5f);
        if (each.captured) {
            cameraless.EnableBlurRenderCapture(each.type, each.data);
        } else {
            effect.EnableBlurRender(each.type, each.data);
        }
        RunFrames();
        EXPECT_EQ(effect.blur_mat->values.GetFloat(ValueId("_BlurSize")), each.expected) << each.name;
        EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), 0) << each.name;
    }
}

TEST_F(ScreenBlur, ARequestOutlastsBadSettingsAndAMissingMaterial) {
    // Takes the material away but holds on to it, to give it back later.
    const Handle<Material> material = std::exchange(effect.blur_mat, nullptr);
    effect.EnableBlurRenderCapture(BlurType::ScreenShot, {}, keep);
    // Both refusals must leave the waiting capture untouched, settings and receiver included.
    EXPECT_EQ(FailureOf([&] { effect.EnableBlurRender(BlurType::Normal, BlurData()); }),
              "blur_down_sample must be at least 1, not 0");
    EXPECT_THAT(FailureOf([&] {
                    effect.EnableBlurRender(BlurType::Normal, BlurData{1, 1 << 30, 1, 1});
                }),
                HasSubstr("blur_iteration"));
    RunFrames(2);
    // Two frames without a material report it once, not once per frame.
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("has no blur_mat")));

    effect.blur_mat = material;
    RunFrames();
    ASSERT_EQ(shots.size(), 1u);
    // 16 pixels are the default reduction of the first request, so nothing of the refused settings
    // was taken over.
    EXPECT_EQ(shots[0]->Width(), 16);
}

}  // namespace
}  // namespace marchland
