/*
 * Blurs a reduced copy of an image by drawing it back and forth between temporary targets, then
 * gives it to the camera's destination or to a receiver. A request lives in two flags, the
 * settings and the callback. ProcessImage answers it from the camera's image, and Capture answers
 * a screenshot from the finished screen at the end of the frame. TakeScreenshot clears the flags
 * before it blurs, so whichever of the two comes first is the one that answers.
 */
#include "rendering/effects/screen_blur_effect.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

const ValueId BLUR_SIZE("_BlurSize");

// Only the upper end is checked: at 0 or below, the loop in Blur simply does not run.
int CheckedIterations(int count) {
    constexpr int MOST = ScreenBlurEffect::MAX_ITERATIONS;
    if (count > MOST) Fail("blur_iteration must be at most {}, not {}", MOST, count);
    return count;
}

// Reduced divides by this factor, so 0 must not get into the settings.
int CheckedDownSample(int factor) {
    if (factor < 1) Fail("blur_down_sample must be at least 1, not {}", factor);
    return factor;
}

BlurData Checked(const BlurData& data) {
    return {data.blur_size, CheckedIterations(data.blur_iteration), CheckedDownSample(data.blur_down_sample),
            data.blur_spread};
}

}  // namespace

float KernelWidth(const BlurData& data, int iteration) {
    // With a size and spread of 1, iterations 1 to 4 get the widths 2, 3, 4 and 5.
    return data.blur_size * (data.blur_spread * static_cast<float>(iteration) + 1);
}

void ScreenBlurEffect::Describe(TypeTable<ScreenBlurEffect>& type) {
    type.Name("ScreenBlurEffect")
        .Field<&ScreenBlurEffect::blur_mat>("blur_mat")
        .Property<&ScreenBlurEffect::Size, &ScreenBlurEffect::SetSize>("blur_size")
        .Property<&ScreenBlurEffect::Iterations, &ScreenBlurEffect::SetIterations>("blur_iteration")
        .Property<&ScreenBlurEffect::Spread, &ScreenBlurEffect::SetSpread>("blur_spread")
        .Property<&ScreenBlurEffect::DownSample, &ScreenBlurEffect::SetDownSample>("blur_down_sample")
        .Field<&ScreenBlurEffect::render_blur_effect>("render_blur_effect")
        .Field<&ScreenBlurEffect::render_blur_screenShot>("render_blur_screenShot");
}

void ScreenBlurEffect::OnCreate() { is_support = Graphics::KnownInfo().supportsImageEffects; }

void ScreenBlurEffect::SetIterations(int count) { _settings.blur_iteration = CheckedIterations(count); }
void ScreenBlurEffect::SetDownSample(int factor) { _settings.blur_down_sample = CheckedDownSample(factor); }

void ScreenBlurEffect::EnableBlurRender(BlurType blur_type, const std::optional<BlurData>& data, Receiver callback) {
    // The check comes before any member is changed, so refused data leaves an earlier request
    // whole.
    _settings = Checked(data.value_or(DEFAULTS));
    // Flags are only raised here. A screenshot asked for during a lasting blur therefore waits,
    // because WantsScreenshot is false while both are set.
    if (blur_type == BlurType::ScreenShot) render_blur_screenShot = true;
    if (blur_type == BlurType::Normal) render_blur_effect = true;
    blur_callback = std::move(callback);
    SetEnabled(true);
}

void ScreenBlurEffect::EnableBlurRenderCapture(BlurType blur_type, const std::optional<BlurData>& data,
                                               Receiver callback) {
    // The request is made first, so settings that are refused start no routine.
    EnableBlurRender(blur_type, data, std::move(callback));
    StartRoutine(CaptureBlur());
}

void ScreenBlurEffect::DisabledBlurRender() {
    render_blur_effect = render_blur_screenShot = false;
    SetEnabled(false);
}

void ScreenBlurEffect::ProcessImage(RenderTexture& source, RenderTexture& destination) {
    const bool canBlur = is_support && blur_mat;
    if (canBlur && render_blur_effect) {
        const ScopedTarget blurred(Reduced(source));
        Blur(source, *blurred);
        return Graphics::Blit(*blurred, destination);
    }
    // The destination is filled before the receiver can run, so the camera has its picture even if
    // the receiver fails.
    Graphics::Blit(source, destination);
    // The camera answers first, so a capture waiting for the end of the frame finds the request gone.
    if (canBlur && WantsScreenshot()) TakeScreenshot(source);
}

// Works through a handle because the effect may be destroyed during the wait, which is why the
// handle is tested again afterwards.
Routine ScreenBlurEffect::Capture(Handle<ScreenBlurEffect> effect) {
    if (!effect) co_return;
    co_await EndOfFrame();
    if (!effect) co_return;
    if (!effect->WantsScreenshot()) {
        // Nothing is shown and nothing is handed over, but the material's other users see its width all the same.
        if (effect->blur_mat) effect->LeaveMaterialAsBlurred();
        co_return;
    }
    // This fails before the flags are touched, so the request is still pending.
    if (!effect->blur_mat) Fail("the ScreenBlurEffect of \"{}\" has no blur_mat", effect->GetSceneObject().name);
    Texture2D screen(Graphics::CaptureScreen());
    effect->TakeScreenshot(screen);
}

TargetDescription ScreenBlurEffect::Reduced(const Texture& source) const {
    // The division drops the remainder: 1920 by 1080 with a factor of 4 becomes 480 by 270. A side
    // of 3 would become 0, so it is raised to 1.
    return {std::max(source.Width() / DownSample(), 1), std::max(source.Height() / DownSample(), 1)};
}

void ScreenBlurEffect::Blur(Texture& source, RenderTexture& final_blur_rt) {
    // This plain copy does the reducing. Without iterations it is the whole result.
    Graphics::Blit(source, final_blur_rt);
    for (int iteration = 1; iteration <= Iterations(); ++iteration) {
        blur_mat->values.Set(BLUR_SIZE, KernelWidth(_settings, iteration));
        // A target should not be read while it is drawn to, so the first pass goes into a second
        // target of the same size and the second pass comes back. Each iteration thus ends with
        // its result in final_blur_rt.
        const ScopedTarget temp_rt(Reduced(source));
        Graphics::Blit(final_blur_rt, *temp_rt, blur_mat.Get(), BLUR_HOR_PASS);
        Graphics::Blit(*temp_rt, final_blur_rt, blur_mat.Get(), BLUR_VER_PASS);
    }
}

void ScreenBlurEffect::LeaveMaterialAsBlurred() {
    // Without iterations the passes would not have set a width, so the material keeps the one it
    // has.
    if (Iterations() > 0) blur_mat->values.Set(BLUR_SIZE, KernelWidth(_settings, Iterations()));
}

void ScreenBlurEffect::TakeScreenshot(Texture& source) {
    // The request ends first, so that a receiver that fails is not called again, and one that asks again is heard.
    const Receiver receiver = std::exchange(blur_callback, nullptr);
    // The settings survive this, and the blur below still uses them. It must come before the
    // receiver is called, or it would cancel a request made there.
    DisabledBlurRender();
    if (!receiver) return LeaveMaterialAsBlurred();

    // The receiver's target is taken last, when nothing can fail any more.
    const ScopedTarget blurred(Reduced(source));
    Blur(source, *blurred);
    // Not a ScopedTarget, because the picture must outlast this call: the receiver gives it back.
    const Handle<RenderTexture> screenshot = Service<TemporaryTargets>().Take(Reduced(source));
    Graphics::Blit(*blurred, *screenshot);
    receiver(*screenshot);
}

}  // namespace marchland
