/*
 * Blurs the published fog mask in place and then draws the mask fog over the camera's picture. The
 * feature's Create makes the pass and copies the feature's fields into it; AddPasses enqueues the
 * pass and SetUpPasses gives it the colour target, which it needs before it executes. Render
 * fetches the mask anew, has it blurred and fills the material from the blended CityMaskFogVolume.
 * The mask is not among those values, because FogMapMaker publishes it as a shader global.
 */
#include "rendering/fog/mask_fog.h"

#include "platform/base/error.h"
#include "platform/graphics/command_buffer.h"
#include "platform/scene/type_table.h"
#include "rendering/fog/fog_map_maker.h"
#include "rendering/fog/fog_volumes.h"

namespace marchland {
namespace {

const ValueId TEMP_TARGET("_CityFogMaskTempTarget");
const ValueId BLUR_TARGET("_CityFogMaskTempTarget2");
const ValueId BLUR_SIZE("_BlurSize");
const ValueId CORNER_RAYS("_CityFrustumCornersRay");
const ValueId FADE_HEIGHT("_sFadeHeight");
const ValueId FOG_END_HEIGHT("_FogEndHeight");
const ValueId NOISE_AMOUNT("_NoiseAmount");
const ValueId NOISE_SPEED_X("_NoiseSpeedX");
const ValueId NOISE_SPEED_Y("_NoiseSpeedY");
const ValueId FADE_POWER("_sFadePower");
const ValueId MAP_UNIT_SIZE("_MapUnitSize");
const ValueId FOG_FADE_COLOR("_FogFadeColor");
const ValueId FOG_UP_COLOR("_FogUpColor");
const ValueId BLINK_COLOR("_BlinkColor");
const ValueId BLINK_SPD("_BlinkSpd");

}  // namespace

void MaskFogPass::Execute(RenderContext& context) {
    if (!CanDraw(context)) return;
    const CityMaskFogVolume* volume = context.Volumes().Find<CityMaskFogVolume>();
    // IsActive reports only the EnableEffect parameter, so the component's own `active` switch is
    // tested as well.
    if (!volume || !volume->IsActive() || !volume->active) return;
    context.Execute(k_RenderTag, [&](CommandBuffer& commands) { Render(commands, context, *volume); });
}

void MaskFogPass::SetBlurMat(Material* blurMat) {
    if (!_blurMat) _blurMat = blurMat;
}

// Only the upper end is limited: 1000 iterations become 256, while zero or a negative number is
// stored as it is and makes the loop in BlurMask run no times.
void MaskFogPass::SetBlurParams(float size, int iterations, float spread) {
    _blurSize = size;
    _blurNum = std::min(iterations, MAX_BLUR_ITERATIONS);
    _blurSpread = spread;
}

void MaskFogPass::Render(CommandBuffer& commands, const RenderContext& context, const CityMaskFogVolume& volume) {
    // Every time, because a mask that was replaced lives on in the pool.
    InitFogMask();
    // Recorded ahead of the fog draw, so that the fog samples the blurred mask.
    BlurMask(commands);

    ValueBlock& values = _material->values;
    values.Set(CORNER_RAYS, FrustumCornerRays(context.GetCamera()));
    // Several names differ between volume and shader: FogStartHeight feeds "_sFadeHeight",
    // FogIntensity "_sFadePower", FogNoiseSize "_MapUnitSize" and FogColor "_FogFadeColor". Keep
    // the pairs together when renaming either side.
    values.Set(FADE_HEIGHT, volume.FogStartHeight->value);
    values.Set(FOG_END_HEIGHT, volume.FogEndHeight->value);
    values.Set(NOISE_AMOUNT, volume.FogNoiseAmount->value);
    values.Set(NOISE_SPEED_X, volume.FogSpeedX->value);
    values.Set(NOISE_SPEED_Y, volume.FogSpeedZ->value);
    values.Set(FADE_POWER, volume.FogIntensity->value);
    values.Set(MAP_UNIT_SIZE, volume.FogNoiseSize->value);
    values.Set(FOG_FADE_COLOR, volume.FogColor->value);
    values.Set(FOG_UP_COLOR, volume.FogUpColor->value);
    values.Set(BLINK_COLOR, volume.FogBlinkColor->value);
    values.Set(BLINK_SPD, volume.BlinkSpd->value);
    DrawOverPicture(commands, context, TEMP_TARGET);
    // DrawOverPicture takes this target and leaves it taken, because its last blit still reads
    // from it. The release therefore follows here.
    commands.ReleaseTemporary(TEMP_TARGET);
}

// The result is null while no mask is published. BlurMask then does nothing, but the fog is still
// drawn.
void MaskFogPass::InitFogMask() { _fogMaskTex = FogMapMaker::PublishedMask(); }

void MaskFogPass::BlurMask(CommandBuffer& commands) {
    if (!_blurEnable || !_blurMat || !_fogMaskTex) return;
    for (int i = 1; i <= _blurNum; ++i) {
        // With size 1 and spread 1, iterations 1, 2 and 3 get the sizes 2, 3 and 4.
        _blurMat->values.Set(BLUR_SIZE, _blurSize * (_blurSpread * static_cast<float>(i) + 1));
        commands.TakeTemporary(
            BLUR_TARGET, {_fogMaskTex->Width(), _fogMaskTex->Height(), TargetFormat::Color, TextureFilter::Bilinear});
        // Material pass 0 writes to the temporary target and pass 1 writes back, so each iteration
        // ends with its result in the mask and the next one builds on it. The temporary target has
        // the mask's size.
        commands.Blit(_fogMaskTex, BLUR_TARGET, _blurMat.Get(), 0);
        commands.Blit(BLUR_TARGET, _fogMaskTex, _blurMat.Get(), 1);
        commands.ReleaseTemporary(BLUR_TARGET);
    }
}

void MaskFogRenderFeature::Describe(TypeTable<MaskFogRenderFeature>& type) {
    type.Name("MaskFogRenderFeature")
        .Base<RendererFeature>()
        .Field<&MaskFogRenderFeature::material>("material")
        .Field<&MaskFogRenderFeature::_blurEnable>("_blurEnable")
        .Field<&MaskFogRenderFeature::_blurMat>("_blurMat")
        .Field<&MaskFogRenderFeature::_blur_size>("_blur_size")
        .Field<&MaskFogRenderFeature::_blur_iteration>("_blur_iteration")
        .Field<&MaskFogRenderFeature::_blur_spread>("_blur_spread");
}

// The pass has to exist before the setters are called, since they reach it through Pass(), which
// fails without one. A repeated call drops the old pass along with whatever scripts had set on it.
void MaskFogRenderFeature::Create() {
    _pass = std::make_unique<MaskFogPass>();
    SetMat(material.Get());
    SetBlurMat(_blurMat.Get());
    SetBlur(_blurEnable);
    SetBlurParams(_blur_size, _blur_iteration, _blur_spread);
}

void MaskFogRenderFeature::AddPasses(RenderContext& context) { context.Enqueue(Pass()); }

void MaskFogRenderFeature::SetUpPasses(RenderContext& context) { Pass().Setup(context.ColorTarget()); }

// The feature's methods reach the pass through here once it is made, so a call that comes before
// Create() ends in an Error that names the feature and not in a null dereference.
MaskFogPass& MaskFogRenderFeature::Pass() const {
    if (!_pass) Fail("the renderer feature {} has no pass yet: its renderer asset is not in use", name);
    return *_pass;
}

}  // namespace marchland
