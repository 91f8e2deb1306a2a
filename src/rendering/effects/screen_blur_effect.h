#pragma once

#include <optional>

#include "platform/base/callback.h"
#include "platform/graphics/camera.h"

namespace marchland {

class Material;
class Texture;
struct TargetDescription;

enum class BlurType {
    /// The camera's image is blurred until DisabledBlurRender().
    Normal = 0,
    /// One blurred picture is handed to the callback.
    ScreenShot = 1,
};

struct BlurData {
    /// The kernel's width in iteration i, from 1, is blur_size x (blur_spread x i + 1).
    float blur_size = 0;
    int blur_iteration = 0;
    /// The divisor of the image's width and height.
    int blur_down_sample = 0;
    float blur_spread = 0;
};

/// The kernel's width in an iteration, counted from 1: what "_BlurSize" holds during it.
float KernelWidth(const BlurData& data, int iteration);

/// Blurs what the camera on its object shows, or the finished screen. The image is reduced, and each iteration draws it
/// through the material's pass 0 (across) and pass 1 (up and down), with the kernel's width in "_BlurSize".
/// While a lasting blur is requested no screenshot is taken. Without a material a request stays pending.
class ScreenBlurEffect final : public Component, public ImageEffect {
public:
    /// The receiver gives the screenshot back to the temporary targets. It may make the next request.
    using Receiver = Callback<RenderTexture&>;

    static constexpr int MAX_ITERATIONS = 256;

    static void Describe(TypeTable<ScreenBlurEffect>& type);

    /// Adds the request to any earlier one, replaces settings and callback, and enables the component. No data means
    /// the defaults. Settings that the setters below refuse are an Error and change nothing.
    void EnableBlurRender(BlurType blur_type, const std::optional<BlurData>& data = {}, Receiver callback = {});
    /// The same, and starts CaptureBlur().
    void EnableBlurRenderCapture(BlurType blur_type, const std::optional<BlurData>& data = {}, Receiver callback = {});
    /// A routine that answers a request for a screenshot with the finished screen, UI and all, at the end of the frame,
    /// unless a camera on the effect's object has answered it before with its own image, which holds no UI. Any
    /// component may run it, and it does nothing once the effect is gone.
    Routine CaptureBlur() { return Capture(this); }
    /// Drops the requests and disables the component. The callback stays.
    void DisabledBlurRender();

    int Iterations() const { return _settings.blur_iteration; }
    /// With 0 or less the image is only reduced. An Error above MAX_ITERATIONS.
    void SetIterations(int count);
    int DownSample() const { return _settings.blur_down_sample; }
    /// An Error below 1.
    void SetDownSample(int factor);
    float Spread() const { return _settings.blur_spread; }
    void SetSpread(float spread) { _settings.blur_spread = spread; }

    Handle<Material> blur_mat;
    bool render_blur_effect = false;
    bool render_blur_screenShot = false;

private:
    static constexpr int BLUR_HOR_PASS = 0;
    static constexpr int BLUR_VER_PASS = 1;
    static constexpr BlurData DEFAULTS{.blur_size = 1, .blur_iteration = 4, .blur_down_sample = 4, .blur_spread = 1};

    static Routine Capture(Handle<ScreenBlurEffect> effect);

    void OnCreate() override;
    void ProcessImage(RenderTexture& source, RenderTexture& destination) override;

    float Size() const { return _settings.blur_size; }
    void SetSize(float size) { _settings.blur_size = size; }
    bool WantsScreenshot() const { return render_blur_screenShot && !render_blur_effect; }
    TargetDescription Reduced(const Texture& source) const;
    void Blur(Texture& source, RenderTexture& final_blur_rt);
    /// Where a blur would reach nobody its passes are skipped, but the material is shared, and its other users see the
    /// width of the last iteration as if they had run.
    void LeaveMaterialAsBlurred();
    void TakeScreenshot(Texture& source);

    bool is_support = false;
    BlurData _settings = DEFAULTS;
    Receiver blur_callback;
};

}  // namespace marchland
