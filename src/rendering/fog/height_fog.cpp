/*
 * Draws the height fog over the camera's picture with the settings of the blended HeightFogVolume.
 * The feature's Create makes the pass and gives it the material, and AddPasses sets the colour
 * target and enqueues the pass. On execution the pass checks material, post-processing and volume,
 * and only then does Render fill the material and record the draw.
 */
#include "rendering/fog/height_fog.h"

#include <glm/matrix.hpp>

#include "platform/base/error.h"
#include "platform/graphics/camera.h"
#include "platform/scene/type_table.h"
#include "rendering/fog/fog_volumes.h"

namespace marchland {
namespace {

const ValueId TEMP_TARGET("_TempTarget");
const ValueId CORNER_RAYS("_FrustumCornersRay");
const ValueId VIEW_PROJECTION_INVERSE("_ViewProjectionInverseMatrix");
const ValueId FOG_START_HEIGHT("_FogStartHeight");
const ValueId FOG_HEIGHT("_FogHeight");
const ValueId FOG_INTENSITY("_FogIntensity");
const ValueId FOG_COLOR("_FogColor");
const ValueId BLUR_SCALE("_BlurScale");
const ValueId FOG_A("_FogA");
const ValueId FOG_FEQ("_FogFeq");

}  // namespace

void HeightFogPass::Execute(RenderContext& context) {
    if (!CanDraw(context)) return;
    const HeightFogVolume* volume = context.Volumes().Find<HeightFogVolume>();
    // Without a volume that enables the fog nothing is recorded, and the picture stays as it was.
    if (!volume || !volume->IsActive()) return;
    // The lambda holds references to locals of this method, so it has to run before the method
    // returns.
    context.Execute(k_RenderTag, [&](CommandBuffer& commands) { Render(commands, context, *volume); });
}

void HeightFogPass::Render(CommandBuffer& commands, const RenderContext& context, const HeightFogVolume& volume) {
    const Camera& camera = context.GetCamera();
    // The values go into the material itself and not into a copy, so they remain there after the
    // draw and show up wherever else that material is used.
    ValueBlock& values = _material->values;
    values.Set(CORNER_RAYS, FrustumCornerRays(camera));
    // The view enters this product twice. Existing shaders are written against that, so it stays.
    values.Set(VIEW_PROJECTION_INVERSE, glm::inverse(camera.PreviousViewProjection() * camera.WorldToCamera()));
    values.Set(FOG_START_HEIGHT, volume.FogStartHeight->value);
    values.Set(FOG_HEIGHT, volume.FogHeight->value);
    values.Set(FOG_INTENSITY, volume.FogIntensity->value);
    values.Set(FOG_COLOR, volume.FogColor->value);
    values.Set(BLUR_SCALE, volume.BlurEdge->value);
    values.Set(FOG_A, volume.FogA->value);
    values.Set(FOG_FEQ, volume.FogFeq->value);
    DrawOverPicture(commands, context, TEMP_TARGET);
}

void HeightFogRenderFeature::Describe(TypeTable<HeightFogRenderFeature>& type) {
    type.Name("HeightFogRenderFeature").Base<RendererFeature>().Field<&HeightFogRenderFeature::material>("material");
}

// Each call starts over with a new pass. This is also how a changed `material` field takes effect,
// since a pass keeps the first material it gets.
void HeightFogRenderFeature::Create() {
    _pass = std::make_unique<HeightFogPass>();
    SetMat(material.Get());
}

// The pass remembers a single target, so it is set again for each context before the pass is
// enqueued.
void HeightFogRenderFeature::AddPasses(RenderContext& context) {
    _pass->Setup(context.ColorTarget());
    context.Enqueue(*_pass);
}

void HeightFogRenderFeature::SetMat(Material* fogMaterial) {
    if (!_pass) Fail("the renderer feature {} has no pass yet: its renderer asset is not in use", name);
    _pass->SetPostMat(fogMaterial);
}

}  // namespace marchland
