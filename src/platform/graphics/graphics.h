#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics/drawable.h"
#include "platform/graphics/image.h"

namespace marchland {

class RenderTexture;
class Texture;

struct GraphicsInfo {
    std::string deviceName;
    std::string deviceVendor;
    std::string deviceVersion;
    int memoryMegabytes = 0;
    int maxTextureSize = 0;
    bool supportsInstancing = false;
    bool supportsImageEffects = false;
};

/// What the last finished frame drew.
struct RenderCounters {
    /// Changes of shader variant or material.
    std::int64_t passes = 0;
    std::int64_t drawCalls = 0;
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
};

/// Drawing outside the scene's renderers. All but Counters() and DrawInstanced() make the context when there is none.
namespace Graphics {

const GraphicsInfo& Info();
RenderCounters Counters();

/// Queues the draw for this frame's later renders of `camera`, or of every camera for none. Its matrices are copied.
void DrawInstanced(const Draw& draw, Camera* camera = nullptr);

/// Covers `destination` with `source`: a scaled copy, or through a pass of `material`, which sees it as "_MainTex".
void Blit(Texture& source, RenderTexture& destination, Material* material = nullptr, int pass = 0);
void Clear(RenderTexture& target, Color color);
/// Draws at once, in the order given, with no camera. A `target` of none is the screen.
void DrawNow(std::span<const Draw> draws, const Matrix4& viewProjection, RenderTexture* target);

/// The screen as the cameras last left it.
Image CaptureScreen();

}  // namespace Graphics

/// Registers the graphics components, records, asset formats and built-in assets.
void RegisterGraphicsTypes();

}  // namespace marchland
