/*
 * Draws the running base cameras once per frame into an off-screen target and copies that target
 * to the window. Construction subscribes to two engine phases: the Cameras phase renders, the
 * Present phase drops the queued draws and shows the result. Neither draws before StartDrawing().
 * An enabled PipelineSettings component hands its renderer asset to the service.
 */
#include "platform/graphics/pipeline.h"

#include "platform/device/screen.h"
#include "platform/device/window.h"
#include "platform/graphics/camera_render.h"
#include "platform/scene/engine.h"
#include "platform/scene/running.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RendererFeature::Describe(TypeTable<RendererFeature>& type) {
    type.Name("RendererFeature").Field<&RendererFeature::name>("name").Field<&RendererFeature::active>("active");
}

void RendererAsset::Describe(TypeTable<RendererAsset>& type) {
    type.Name("RendererAsset").Field<&RendererAsset::features>("features");
}

Pipeline::Pipeline()
    : _cameraRender(std::make_unique<CameraRender>()),
      _drawPhase(Engine::Current().At(FramePhase::Cameras).Subscribe([this] { DrawFrame(); })),
      _presentPhase(Engine::Current().At(FramePhase::Present).Subscribe([this] { FinishFrame(); })) {}

Pipeline::~Pipeline() = default;

void Pipeline::SetRenderer(RendererAsset* renderer) {
    if (_renderer == renderer) return;
    _renderer = renderer;
    if (!renderer) return;
    // Walks a copy of the list, because Create() may change the asset's own list and invalidate
    // the iterators.
    for (const Handle<RendererFeature>& feature : std::vector(renderer->features)) {
        if (feature) Guarded([&] { feature->Create(); });
    }
}

RenderTexture& Pipeline::ScreenTarget() {
    const Screen& size = Service<Screen>();
    // A change of the Screen's size replaces the target, so don't hold the returned reference
    // across one: the old target is no longer what reaches the window.
    if (!_screen || _screen->Width() != size.width || _screen->Height() != size.height) {
        _screen = Make<RenderTexture>(TargetDescription{size.width, size.height, TargetFormat::ColorAndDepth});
        _screen->name = "Screen";
    }
    return *_screen;
}

void Pipeline::DrawFrame() {
    if (!_drawing) return;
    Running<Camera>::SortInto(_cameras, &Camera::order);
    // A camera's own clear takes the place of this one, which is for what no camera covers. It is not worth a context.
    if (!_cameras.empty() || Service<Window>().HasContext()) {
        ScreenTarget().ClearColor(BLACK);
        ScreenTarget().ClearDepth();
    }
    for (Camera* camera : _cameras) {
        // IsRunning() is asked again here because an earlier camera's render may have stopped this
        // one after the list was made.
        if (camera->IsRunning() && camera->renderType == CameraRenderType::Base) Guarded([&] { camera->Render(); });
    }
    camerasDrawn.Emit();
}

void Pipeline::FinishFrame() {
    // Comes before the early return, so that draws don't pile up while there is no open window.
    _cameraRender->queuedDraws.Clear();
    auto* window = ExistingService<Window>();
    if (!_drawing || !window || !window->IsOpen()) return;
    ScreenTarget().CopyToWindow();
    window->Present();
}

void PipelineSettings::Describe(TypeTable<PipelineSettings>& type) {
    type.Name("PipelineSettings").Field<&PipelineSettings::renderer>("renderer");
}

void PipelineSettings::OnEnable() { Service<Pipeline>().SetRenderer(renderer.Get()); }

void PipelineSettings::OnDisable() {
    auto& pipeline = Service<Pipeline>();
    // Another component may have set its own asset since; that one then stays in use.
    if (pipeline.GetRenderer() == renderer.Get()) pipeline.SetRenderer(nullptr);
}

}  // namespace marchland
