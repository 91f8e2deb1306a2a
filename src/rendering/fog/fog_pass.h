#pragma once

#include "platform/graphics/material.h"
#include "platform/graphics/pipeline.h"
#include "platform/graphics/render_texture.h"

namespace marchland {

/// The rays through a perspective camera's bottom-left, bottom-right, top-right and top-left corners, as the rows of a
/// matrix. Each advances one unit along the view, so the camera's position + ray * depth is a point of the world.
Matrix4 FrustumCornerRays(const Camera& camera);

/// Draws a camera's picture over itself through a fog material. Without a material, or for a camera without
/// post-processing, it does nothing.
class FogPass : public RenderPass {
public:
    /// Has no effect on a pass that has a material.
    void SetPostMat(Material* material);
    /// Names the colour target to draw over.
    void Setup(RenderTexture& target) { _currentTarget = &target; }

protected:
    bool CanDraw(const RenderContext& context) const { return _material && context.IsPostProcessingOn(); }
    /// Records a copy of the picture into the temporary target, and a draw back from it with the material.
    void DrawOverPicture(CommandBuffer& commands, const RenderContext& context, ValueId temporary) const;

    Handle<Material> _material;

private:
    Handle<RenderTexture> _currentTarget;
};

}  // namespace marchland
