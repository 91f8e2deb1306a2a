#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/base/event.h"

namespace marchland {

class Camera;
class CommandBuffer;
class RenderPass;
class RenderTexture;
class VolumeStack;

/// One camera's render, as features and passes see it.
class RenderContext {
public:
    Camera& GetCamera() const;
    bool IsPostProcessingOn() const;
    /// The size of the colour target: the camera's, times the render scale.
    int ScaledWidth() const;
    int ScaledHeight() const;
    RenderTexture& ColorTarget() const;
    const VolumeStack& Volumes() const;

    /// The pass runs after the scene and before post-processing, and can read the depth as "_CameraDepthTexture".
    void Enqueue(RenderPass& pass);
    /// Takes a command buffer of that name from the pool, lets `record` fill it, runs it and gives it back.
    void Execute(std::string_view name, const std::function<void(CommandBuffer&)>& record);
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Execute(RenderContext& context) = 0;
};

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
    /// From now on frames are drawn, and shown when the window is open. Until then only manual renders draw.
    void StartDrawing();

    /// The asset whose features the cameras use, or none. A scene chooses it with a PipelineSettings component.
    RendererAsset* GetRenderer() const;
    void SetRenderer(RendererAsset* renderer);

    /// Base cameras draw the scene at this share of their size, from 0.1 to 2; overlays keep the full size.
    float renderScale = 1;
    /// After the last camera of a frame, for what is drawn over everything with Graphics::DrawNow().
    Event<> camerasDrawn;
};

}  // namespace marchland
