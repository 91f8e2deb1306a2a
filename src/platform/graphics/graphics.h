#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics/drawable.h"
#include "platform/graphics/image.h"

namespace marchland {

class RenderTexture;
class Texture;

/// What the device can do. The defaults are what every device of OpenGL ES 3 has.
struct GraphicsInfo {
    std::string deviceName;
    std::string deviceVendor;
    std::string deviceVersion;
    /// 0 when the driver does not tell.
    int memoryMegabytes = 0;
    /// The version of the shading language, times 10.
    int shaderLevel = 30;
    int maxTextureSize = 2048;
    int maxTextureSlices = 256;
    int renderTargetCount = 4;
    bool supportsInstancing = true;
    bool supportsImageEffects = true;
    bool supportsComputeShaders = false;
    bool supportsBlockCompression = false;
};

/// What the last finished frame drew.
struct RenderCounters {
    /// Changes of shader variant or material.
    std::int64_t passes = 0;
    std::int64_t drawCalls = 0;
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
};

/// Drawing outside the scene's renderers. What needs the context makes it when there is none.
namespace Graphics {

/// Makes the context.
const GraphicsInfo& Info();
/// Never makes the context: without one it gives the defaults, and empty names.
const GraphicsInfo& KnownInfo();
bool HasContext();
RenderCounters Counters();
/// The bytes of all meshes and textures that are on the device.
std::int64_t DeviceBytes();
/// How many buffers, textures, targets and programs the device holds.
std::int64_t DeviceObjectCount();

/// Queues the draw for this frame's later renders of `camera`, or of every camera for none. Its matrices are copied.
/// An Error when its material does not allow instancing.
void DrawInstanced(const Draw& draw, Camera* camera = nullptr);

/// Covers `destination` with `source`: a scaled copy, or through a pass of `material`, which sees it as "_MainTex".
void Blit(Texture& source, RenderTexture& destination, Material* material = nullptr, int pass = 0);
void Clear(RenderTexture& target, Color color);
/// Draws at once, in the order given, with no camera. A `target` of none is the screen.
void DrawNow(std::span<const Draw> draws, const Matrix4& viewProjection, RenderTexture* target);

/// The screen as the cameras last left it, opaque.
Image CaptureScreen();

}  // namespace Graphics

/// Registers the graphics components, records, asset formats and built-in assets.
void RegisterGraphicsTypes();

}  // namespace marchland
