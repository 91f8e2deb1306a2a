/*
 * Holds what the two fogs share: the corner rays from which a shader can rebuild world positions,
 * and the commands that lay fog over the camera's picture. A pass needs its target from Setup and
 * its material from SetPostMat first; the derived pass then checks CanDraw, fills the material's
 * values and calls DrawOverPicture.
 */
#include "rendering/fog/fog_pass.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "platform/graphics/camera.h"
#include "platform/graphics/command_buffer.h"
#include "platform/scene/scene_object.h"

namespace marchland {

Matrix4 FrustumCornerRays(const Camera& camera) {
    const Transform& pose = camera.GetTransform();
    const float halfHeight = camera.nearClip * std::tan(camera.fieldOfView * 0.5f * DEGREES_TO_RADIANS);
    const Vector3 toRight = pose.Right() * halfHeight * camera.Aspect();
    const Vector3 toTop = pose.Up() * halfHeight;
    const Vector3 ahead = pose.Forward() * camera.nearClip;

    // The four corner offsets are equally long, so one scale serves them all and each ray becomes
    // offset / nearClip, with a forward part of 1. For a square picture at 90 degrees, the
    // top-left ray is 1 left, 1 up and 1 ahead.
    const float scale = glm::length(ahead + toTop - toRight) / camera.nearClip;
    const auto ray = [&](Vector3 offset) { return Vector4(Normalized(ahead + offset) * scale, 0); };
    // glm builds a matrix from columns, so the transpose turns the rays into rows.
    return glm::transpose(
        Matrix4(ray(-toTop - toRight), ray(toRight - toTop), ray(toRight + toTop), ray(toTop - toRight)));
}

void FogPass::SetPostMat(Material* material) {
    if (!_material) _material = material;
}

void FogPass::DrawOverPicture(CommandBuffer& commands, const RenderContext& context, ValueId temporary) const {
    const Handle<Texture> picture = _currentTarget;
    commands.SetGlobalTexture(MAIN_TEXTURE, picture);
    commands.TakeTemporary(temporary,
                           {context.ScaledWidth(), context.ScaledHeight(), TargetFormat::Color, TextureFilter::Point});
    // A draw should not sample the target it writes to, so the material reads from this copy.
    commands.Blit(picture, temporary);
    commands.Blit(temporary, picture, _material.Get());
}

}  // namespace marchland
