#pragma once

#include <memory>

#include "rendering/fog/fog_pass.h"

namespace marchland {

class CityMaskFogVolume;

/// Blurs the fog mask and draws the fog that it clears, while the blended CityMaskFogVolume is active and enables it.
///
/// The blur works in place in every drawn frame, and the mask is rendered only on demand. So it adds up in between,
/// unless the blur's shader reads one channel and writes another.
class MaskFogPass final : public FogPass {
public:
    static constexpr std::string_view k_RenderTag = "CityFogPass Effects";
    /// More iterations than this are not run.
    static constexpr int MAX_BLUR_ITERATIONS = 256;

    void Execute(RenderContext& context) override;

    /// Has no effect on a pass that has a blur material. Its two passes lead away from the mask and back.
    void SetBlurMat(Material* blurMat);
    /// Iteration i, counted from 1, has the "_BlurSize" size * (spread * i + 1).
    void SetBlurParams(float size, int iterations, float spread);
    void BlurEnable(bool enable) { _blurEnable = enable; }

private:
    void Render(CommandBuffer& commands, const RenderContext& context, const CityMaskFogVolume& volume);
    void InitFogMask();
    void BlurMask(CommandBuffer& commands);

    Handle<Texture> _fogMaskTex;
    Handle<Material> _blurMat;
    bool _blurEnable = false;
    float _blurSize = 0;
    int _blurNum = 0;
    float _blurSpread = 0;
};

/// Adds the mask fog to a renderer asset.
class MaskFogRenderFeature final : public RendererFeature {
public:
    static void Describe(TypeTable<MaskFogRenderFeature>& type);

    void Create() override;
    void AddPasses(RenderContext& context) override;
    void SetUpPasses(RenderContext& context) override;

    // These reach the pass and leave the fields alone. Each is an Error before Create().
    void SetMat(Material* fogMaterial) { Pass().SetPostMat(fogMaterial); }
    void SetBlurMat(Material* blurMat) { Pass().SetBlurMat(blurMat); }
    void SetBlurParams(float size, int iterations, float spread) { Pass().SetBlurParams(size, iterations, spread); }
    void SetBlur(bool enable) { Pass().BlurEnable(enable); }

    // Read by Create().
    Handle<Material> material;
    bool _blurEnable = true;
    Handle<Material> _blurMat;
    float _blur_size = 1;
    int _blur_iteration = 1;
    float _blur_spread = 1;

private:
    MaskFogPass& Pass() const;

    std::unique_ptr<MaskFogPass> _pass;
};

}  // namespace marchland
