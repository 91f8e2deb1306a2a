#pragma once

#include <memory>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/base/event.h"
#include "platform/graphics/render_context.h"

namespace marchland {

class Camera;
class CameraRender;

/// Adds passes to every base camera while it is active. Documents give it its `name`.
class RendererFeature : public Asset {
public:
    static void Describe(TypeTable<RendererFeature>& type);

    /// Builds its passes. Runs when the pipeline takes the feature's asset into use.
    virtual void Create() = 0;
    virtual void AddPasses(RenderContext& context) = 0;
    /// After every feature has added its passes.
    virtual void SetUpPasses(RenderContext&) {}

    bool active = true;
};

/// A list of features, written out in place in its document.
class RendererAsset final : public Asset {
public:
    static void Describe(TypeTable<RendererAsset>& type);

    std::vector<Handle<RendererFeature>> features;
};

/// Draws the running cameras. A service.
class Pipeline {
public:
    Pipeline();
    ~Pipeline();

    /// From now on frames are drawn, and shown when the window is open. Until then only manual renders draw.
    void StartDrawing() { _drawing = true; }

    /// The asset whose features the cameras use, or none. A scene chooses it with a PipelineSettings component.
    RendererAsset* GetRenderer() const { return _renderer.Get(); }
    void SetRenderer(RendererAsset* renderer);

    /// What is drawn "to the screen" goes here, and is copied to the window. It has the Screen's size.
    RenderTexture& ScreenTarget();
    /// What renders the cameras, one at a time.
    CameraRender& GetCameraRender() { return *_cameraRender; }

    /// Base cameras draw the scene at this share of the screen's size, from 0.1 to 2. Overlays, and cameras with a
    /// target texture, keep the full size.
    float renderScale = 1;
    /// After the last camera of a frame, for what is drawn over everything with Graphics::DrawNow().
    Event<> camerasDrawn;

private:
    void DrawFrame();
    void FinishFrame();

    bool _drawing = false;
    Handle<RendererAsset> _renderer;
    Handle<RenderTexture> _screen;
    std::unique_ptr<CameraRender> _cameraRender;
    std::vector<Camera*> _cameras;
    Subscription _drawPhase;
    Subscription _presentPhase;
};

/// Makes the pipeline use a renderer asset while the component runs.
class PipelineSettings final : public Component {
public:
    static void Describe(TypeTable<PipelineSettings>& type);

    Handle<RendererAsset> renderer;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marchland
