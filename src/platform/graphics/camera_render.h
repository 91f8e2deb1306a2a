#pragma once

#include <vector>

#include "platform/graphics/camera.h"
#include "platform/graphics/pipeline.h"
#include "platform/graphics/queued_draws.h"

namespace marchland {

/// The steps of a base camera's render: its scene, the features' passes, its image effects, its overlays.
class CameraRender {
public:
    /// An Error while another render is under way.
    void Render(Camera& camera);
    Camera* CurrentCamera() const { return _current; }

    QueuedDraws queuedDraws;

private:
    void RenderCasters(Camera& camera, RenderTexture& target);
    void RenderPicture(Camera& camera, RenderTexture& target);
    void RenderScene(Camera& camera, RenderTexture& color);
    void ApplyEffects(RenderTexture& source, RenderTexture& target, std::size_t firstEffect);
    void RenderOverlays(const Camera& base, RenderTexture& target);
    /// Makes the camera the current one, and gives what it sees in the order of drawing.
    std::span<const DrawCopy> Look(Camera& camera, bool castersOnly = false);
    void Paint(std::span<const DrawCopy> copies, RenderTexture& target) const;
    void FinishCamera();

    Camera* _current = nullptr;
    Matrix4 _viewProjection;
    DrawList _draws;
    RenderContext _context;
    std::vector<ImageEffect*> _effects;
};

}  // namespace marchland
