#pragma once

#include <optional>

#include "platform/graphics/texture.h"
#include "platform/math/geometry.h"

namespace marchland {

enum class TargetFormat {
    Color,
    ColorAndDepth,
    /// Sampling it gives the depth, from 0 to 1, in the red channel.
    Depth,
};

struct TargetDescription {
    int width = 1;
    int height = 1;
    TargetFormat format = TargetFormat::Color;
    TextureFilter filter = TextureFilter::Bilinear;
};

/// A texture to draw into, at first transparent black. Its texture coordinate (0, 0) is the bottom-left of what a
/// camera saw.
class RenderTexture final : public Texture {
public:
    /// An Error when a side is below 1 or too large.
    explicit RenderTexture(const TargetDescription& description);

    TargetFormat Format() const { return _format; }

    /// Clearing costs nothing, and needs no context, until the texture is next drawn into or read.
    void ClearColor(Color color) { _pendingColor = color; }
    void ClearDepth() { _pendingDepthClear = true; }
    /// Takes over the depths of a texture of the same size.
    void CopyDepthFrom(RenderTexture& source);
    /// Takes over the colours of another texture, scaled to fit.
    void CopyColorFrom(RenderTexture& source);
    /// Copies the colours into the window's own framebuffer.
    void CopyToWindow();

    /// A texture of the format Depth gives its depths in the red channel.
    Image ReadPixels();
    /// An Error when the area, in whole pixels from the bottom-left, reaches outside.
    Image ReadPixels(Rect area);

private:
    friend class Painter;

    void Prepare() override;
    void MakeStorage();
    void RunPendingClears();
    /// The framebuffer, ready to be drawn into or read.
    unsigned Framebuffer();
    void Teardown() override;

    TargetFormat _format;
    std::optional<Color> _pendingColor = Color{};
    bool _pendingDepthClear = true;
    /// The depths that go with colours.
    GpuObject _depths{GpuObject::Kind::Renderbuffer};
    GpuObject _framebuffer{GpuObject::Kind::Framebuffer};
};

}  // namespace marchland
