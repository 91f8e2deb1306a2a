/*
 * Answers questions about the device and passes drawing requests on. KnownInfo() and the counters
 * first ask whether a Gpu exists, because Service<Gpu>() would make the context. DrawInstanced()
 * only queues its draw for the cameras, while Blit() and DrawNow() go straight to the Painter and
 * Clear() to the target.
 */
#include "platform/graphics/graphics.h"

#include "platform/base/error.h"
#include "platform/graphics/camera_render.h"
#include "platform/graphics/gpu.h"
#include "platform/graphics/material.h"
#include "platform/graphics/painter.h"

namespace marchland {

const GraphicsInfo& Graphics::Info() { return Service<Gpu>().info; }

const GraphicsInfo& Graphics::KnownInfo() {
    static const GraphicsInfo guaranteed;
    return HasContext() ? Info() : guaranteed;
}

bool Graphics::HasContext() { return ExistingService<Gpu>() != nullptr; }
// Gives the finished frame, since thisFrame is still being counted up while drawing goes on.
RenderCounters Graphics::Counters() { return HasContext() ? Service<Gpu>().lastFrame : RenderCounters(); }
std::int64_t Graphics::DeviceBytes() { return HasContext() ? Service<Gpu>().bytesInUse : 0; }
std::int64_t Graphics::DeviceObjectCount() { return HasContext() ? Service<Gpu>().objectsInUse : 0; }

void Graphics::DrawInstanced(const Draw& draw, Camera* camera) {
    // A draw without a material passes this check and is queued.
    if (draw.material && !draw.material->instancing) {
        Fail("the material \"{}\" does not allow instancing", draw.material->name);
    }
    Service<Pipeline>().GetCameraRender().queuedDraws.Add(draw, camera);
}

void Graphics::Blit(Texture& source, RenderTexture& destination, Material* material, int pass) {
    // Without a material there is no shader either, which makes Cover() copy the picture; `pass`
    // then plays no part.
    if (!material) return Service<Painter>().Cover(source, destination, nullptr, nullptr, 0);
    Service<Painter>().Cover(source, destination, &material->RequireShader(), &material->values, pass);
}

void Graphics::Clear(RenderTexture& target, Color color) {
    target.ClearColor(color);
    target.ClearDepth();
}

void Graphics::DrawNow(std::span<const Draw> draws, const Matrix4& viewProjection, RenderTexture* target) {
    Service<Painter>().Paint(draws, viewProjection, target ? *target : Service<Pipeline>().ScreenTarget());
}

Image Graphics::CaptureScreen() {
    Image image = Service<Pipeline>().ScreenTarget().ReadPixels();
    // The alphas are the bytes 3, 7, 11 and so on.
    for (std::size_t alpha = 3; alpha < image.ByteCount(); alpha += 4) image.Data()[alpha] = 255;
    return image;
}

}  // namespace marchland
