/*
 * Renders one camera from start to finish: it collects and sorts what the camera sees, paints it,
 * runs the features' passes and image effects, and then draws the stacked overlays. Look() opens
 * each camera's turn and FinishCamera() closes it; between them `_current`, `_viewProjection` and
 * the draw list belong to that camera. The picture goes straight to the target where it can, and
 * otherwise through a temporary one that the effects or a final copy carry over.
 */
#include "platform/graphics/camera_render.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/material.h"
#include "platform/graphics/painter.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

int Scaled(int pixels, float scale) {
    // Adding a half before the floor rounds to the nearest pixel: 3 pixels at scale 0.5 give 2.
    // Even a tiny target keeps one pixel.
    return std::clamp(FloorToInt(static_cast<float>(pixels) * Clamp(scale, 0.1f, 2) + 0.5f), 1, Image::MAX_SIDE);
}

void FindEffects(const Camera& camera, std::vector<ImageEffect*>& effects) {
    effects.clear();
    for (Component* component : camera.GetSceneObject().Components()) {
        auto* effect = dynamic_cast<ImageEffect*>(component);
        // Components that are not running are passed over; the rest apply in the order of the
        // object's components.
        if (effect && component->IsRunning()) effects.push_back(effect);
    }
}

std::size_t OpaqueCount(std::span<const DrawCopy> sorted) {
    const auto isOpaque = [](const DrawCopy& copy) {
        return copy.draw->material->Queue() <= Material::LAST_OPAQUE_QUEUE;
    };
    // A binary search, which relies on Sort() putting all opaque copies before the translucent
    // ones.
    return std::partition_point(sorted.begin(), sorted.end(), isOpaque) - sorted.begin();
}

}  // namespace

void CameraRender::Render(Camera& camera) {
    // Outside the try block, so that a refused render does not finish the one under way.
    if (_current) Fail("the camera \"{}\" cannot render while a camera is rendering", camera.GetSceneObject().name);
    RenderTexture& target = camera.targetTexture ? *camera.targetTexture : Service<Pipeline>().ScreenTarget();
    try {
        if (target.Format() == TargetFormat::Depth) {
            RenderCasters(camera, target);
        } else {
            RenderPicture(camera, target);
            RenderOverlays(camera, target);
        }
    } catch (...) {
        // Without this `_current` would stay set, and each later render would be refused.
        FinishCamera();
        throw;
    }
    FinishCamera();
}

void CameraRender::RenderCasters(Camera& camera, RenderTexture& target) {
    const auto copies = Look(camera, true);
    target.ClearDepth();
    Paint(copies, target);
}

void CameraRender::RenderPicture(Camera& camera, RenderTexture& target) {
    // The render scale applies to the screen alone; a camera's own target keeps its size.
    const float scale = camera.targetTexture ? 1 : Service<Pipeline>().renderScale;
    const TargetDescription wanted{Scaled(target.Width(), scale), Scaled(target.Height(), scale),
                                   TargetFormat::ColorAndDepth};
    FindEffects(camera, _effects);
    const bool fits =
        wanted.width == target.Width() && wanted.height == target.Height() && wanted.format == target.Format();
    if (fits && _effects.empty()) return RenderScene(camera, target);

    const ScopedTarget scene(wanted);
    // This camera draws over what is already there, so the temporary target must start with those
    // colours.
    if (camera.clearMode == ClearMode::DepthOnly) scene->CopyColorFrom(target);
    RenderScene(camera, *scene);
    ApplyEffects(*scene, target, 0);
}

void CameraRender::RenderScene(Camera& camera, RenderTexture& color) {
    auto copies = Look(camera);
    if (camera.clearMode != ClearMode::DepthOnly) color.ClearColor(camera.backgroundColor);
    color.ClearDepth();
    _context.Begin(camera, color);

    const auto* data = camera.GetSceneObject().GetComponent<CameraData>();
    if (data && data->requiresDepthTexture) {
        // The opaque copies go first, so that the depth is published before the translucent ones
        // are painted. What remains in `copies` is painted below.
        const std::size_t opaque = OpaqueCount(copies);
        Paint(copies.first(opaque), color);
        _context.PublishDepth();
        copies = copies.subspan(opaque);
    }
    Paint(copies, color);
    if (const RendererAsset* renderer = Service<Pipeline>().GetRenderer()) _context.RunFeatures(*renderer);
}

// Each call applies one effect and passes its result on. Three effects go from source to a first
// temporary, a second temporary and then the target.
void CameraRender::ApplyEffects(RenderTexture& source, RenderTexture& target, std::size_t firstEffect) {
    if (firstEffect == _effects.size()) return target.CopyColorFrom(source);
    const auto apply = [&](RenderTexture& destination) {
        if (!Guarded([&] { _effects[firstEffect]->ProcessImage(source, destination); })) {
            // An effect that fails is skipped by handing its input on unchanged.
            destination.CopyColorFrom(source);
        }
    };
    if (firstEffect + 1 == _effects.size()) return apply(target);
    const ScopedTarget between({source.Width(), source.Height()});
    apply(*between);
    ApplyEffects(*between, target, firstEffect + 1);
}

void CameraRender::RenderOverlays(const Camera& base, RenderTexture& target) {
    // By index, because what is drawn may change the stack.
    for (std::size_t i = 0; i < base.stack.size(); ++i) {
        Camera* overlay = base.stack[i].Get();
        if (!overlay || !overlay->IsRunning() || overlay->renderType != CameraRenderType::Overlay) continue;
        // Drawn twice, what is translucent in it would darken.
        if (std::count(base.stack.begin(), base.stack.begin() + static_cast<std::ptrdiff_t>(i), overlay) > 0) continue;
        // Ends the turn of the base or the previous overlay while `_viewProjection` still holds
        // its matrix; Look() overwrites it.
        FinishCamera();
        const auto copies = Look(*overlay);
        // Clearing the depth alone puts the overlay in front of the finished picture and keeps its
        // colours.
        if (!copies.empty()) target.ClearDepth();
        Paint(copies, target);
    }
}

// The span points into `_draws`, so it holds only until the next Look().
std::span<const DrawCopy> CameraRender::Look(Camera& camera, bool castersOnly) {
    _current = &camera;
    _viewProjection = camera.Projection() * camera.WorldToCamera();
    Service<Painter>().SetCamera(camera);
    _draws.Begin(camera, castersOnly);
    Service<Drawables>().Collect(camera, _draws);
    queuedDraws.Collect(camera, _draws);
    return _draws.Sort();
}

void CameraRender::Paint(std::span<const DrawCopy> copies, RenderTexture& target) const {
    Service<Painter>().Paint(copies, _viewProjection, target);
}

void CameraRender::FinishCamera() {
    // Stored after drawing, so that during the render PreviousViewProjection() still gives the
    // earlier matrix.
    if (_current) _current->_previousViewProjection = _viewProjection;
    _current = nullptr;
    _context.End();
}

}  // namespace marchland
