#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/graphics/command_buffer.h"
#include "platform/graphics/volume.h"

namespace marchland {

class Camera;
class RendererAsset;
class RenderPass;

/// One camera's render, as features and passes see it.
class RenderContext {
public:
    Camera& GetCamera() const { return *_camera; }
    bool IsPostProcessingOn() const;
    /// The size of the colour target: the camera's, times the render scale.
    int ScaledWidth() const;
    int ScaledHeight() const;
    RenderTexture& ColorTarget() const { return *_color; }
    const VolumeStack& Volumes() const { return _volumes; }

    /// The pass runs after the scene and before post-processing, and can read the depth as "_CameraDepthTexture".
    void Enqueue(RenderPass& pass);
    /// Lets `record` fill an empty command buffer, and runs it. A step that fails is an Error that gives the name.
    void Execute(std::string_view name, const std::function<void(CommandBuffer&)>& record);

private:
    friend class CameraRender;

    void Begin(Camera& camera, RenderTexture& color);
    void RunFeatures(const RendererAsset& renderer);
    /// Copies the depths as they are now, unless this render already has.
    void PublishDepth();
    void End();

    Camera* _camera = nullptr;
    RenderTexture* _color = nullptr;
    VolumeStack _volumes;
    CommandBuffer _commands;
    std::vector<RenderPass*> _passes;
    Handle<RenderTexture> _depthCopy;
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Execute(RenderContext& context) = 0;
};

}  // namespace marchland
