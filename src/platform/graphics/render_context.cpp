/*
 * Runs the extra passes of one camera's render. Begin() sets the camera and colour target that the
 * other methods rely on. RunFeatures() lets the active features enqueue and set up their passes,
 * then executes these in the order they were enqueued. Passes record through Execute() into one
 * shared command buffer, and End() empties the queue and gives back the targets.
 */
#include "platform/graphics/render_context.h"

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/base/within.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/pipeline.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

const ValueId CAMERA_DEPTH("_CameraDepthTexture");

/// By index, because a call may change the list. One that fails does not keep the others from their turn.
template <class Call>
void ForEachActiveFeature(const RendererAsset& renderer, Call call) {
    for (std::size_t i = 0; i < renderer.features.size(); ++i) {
        RendererFeature* feature = renderer.features[i].Get();
        if (feature && feature->active) Guarded([&] { call(*feature); });
    }
}

}  // namespace

bool RenderContext::IsPostProcessingOn() const {
    const auto* data = _camera->GetSceneObject().GetComponent<CameraData>();
    return data && data->postProcessing;
}

int RenderContext::ScaledWidth() const { return _color->Width(); }
int RenderContext::ScaledHeight() const { return _color->Height(); }

void RenderContext::Enqueue(RenderPass& pass) { _passes.push_back(&pass); }

void RenderContext::Execute(std::string_view name, const std::function<void(CommandBuffer&)>& record) {
    // Copied only now, so that a pass with nothing to draw costs nothing.
    PublishDepth();
    _commands.Forget();
    record(_commands);
    Within(name, [&] { _commands.Run(); });
}

void RenderContext::Begin(Camera& camera, RenderTexture& color) {
    _camera = &camera;
    _color = &color;
}

void RenderContext::RunFeatures(const RendererAsset& renderer) {
    ForEachActiveFeature(renderer, [this](RendererFeature& feature) { feature.AddPasses(*this); });
    ForEachActiveFeature(renderer, [this](RendererFeature& feature) { feature.SetUpPasses(*this); });
    // The count is fixed beforehand: a pass enqueued by a running pass is not executed, and End()
    // drops it. Going by index stays valid if the vector grows meanwhile.
    for (std::size_t i = 0, count = _passes.size(); i < count; ++i) Guarded([&] { _passes[i]->Execute(*this); });
}

void RenderContext::PublishDepth() {
    // One copy serves the whole render, so later passes don't see depths written after the first
    // Execute().
    if (_depthCopy) return;
    _depthCopy = Service<TemporaryTargets>().Take({ScaledWidth(), ScaledHeight(), TargetFormat::Depth});
    _depthCopy->CopyDepthFrom(*_color);
    Service<ShaderGlobals>().values.Set(CAMERA_DEPTH, _depthCopy.Get());
}

void RenderContext::End() {
    _passes.clear();
    _commands.Forget();
    _commands.GiveBackAll();
    // The exchange empties the handle, so that the next render makes a fresh copy.
    if (_depthCopy) Service<TemporaryTargets>().GiveBackIfTaken(std::exchange(_depthCopy, nullptr).Get());
}

}  // namespace marchland
