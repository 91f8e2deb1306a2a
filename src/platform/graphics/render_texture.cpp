/*
 * Gives a texture a framebuffer to draw into, made on first use rather than in the constructor.
 * Clears are only noted until Prepare() runs them, and Framebuffer() calls Prepare(), so whoever
 * asks for the framebuffer gets storage that exists and is cleared. Copies between targets, to the
 * window and back to memory all go through it.
 */
#include "platform/graphics/render_texture.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/base/error.h"
#include "platform/graphics/gpu.h"
#include "platform/graphics/temporary_targets.h"

namespace marchland {
namespace {

/// A texture may be prepared in the middle of a draw, whose target must be the same afterwards.
class KeptDrawTarget {
public:
    KeptDrawTarget() { glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_framebuffer); }
    KeptDrawTarget(const KeptDrawTarget&) = delete;
    KeptDrawTarget& operator=(const KeptDrawTarget&) = delete;
    // Restores the draw binding only; the read binding is not kept.
    ~KeptDrawTarget() { glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer); }

private:
    GLint _framebuffer = 0;
};

void CopyFramebuffer(unsigned from, const Texture& source, unsigned to, const Texture& destination, GLbitfield what) {
    const bool scaled = source.Width() != destination.Width() || source.Height() != destination.Height();
    // Without scaling, pixels map one to one and GL_NEAREST copies them exactly. OpenGL ES accepts
    // GL_LINEAR for colours only, so a depth copy between different sizes needs a source that is
    // not Bilinear.
    const bool smooth = scaled && source.filter == TextureFilter::Bilinear;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, destination.Width(), destination.Height(), what,
                      smooth ? GL_LINEAR : GL_NEAREST);
}

}  // namespace

RenderTexture::RenderTexture(const TargetDescription& description)
    : Texture(description.format == TargetFormat::Depth ? Layout::Depths : Layout::Colors, description.width,
              description.height, false),
      _format(description.format) {
    if (_format < TargetFormat::Color || _format > TargetFormat::Depth) {
        Fail("a render texture has no format {}", static_cast<int>(_format));
    }
    filter = description.filter;
}

void RenderTexture::Prepare() {
    // Nothing is bound or asked of the device when the storage exists and no clear is waiting,
    // which keeps repeated calls cheap.
    if (_framebuffer.Exists() && !_pendingColor && !_pendingDepthClear) return;
    RequireGpu();
    const KeptDrawTarget kept;
    if (!_framebuffer.Exists()) MakeStorage();
    RunPendingClears();
}

void RenderTexture::MakeStorage() {
    const bool depthOnly = _format == TargetFormat::Depth;
    // Counts four bytes a pixel for colours and depths alike. Starting from a 64-bit 4 keeps the
    // product from overflowing: 32768 by 32768 pixels give 4294967296 bytes, too many for 32 bits.
    const std::int64_t bytes = std::int64_t{4} * _width * _height;
    BindStorage();
    glTexStorage2D(GL_TEXTURE_2D, 1, depthOnly ? GL_DEPTH_COMPONENT24 : GL_RGBA8, _width, _height);
    _storage.SetBytes(bytes);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer.Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, depthOnly ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           _storage.Name(), 0);
    if (_format == TargetFormat::ColorAndDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, _depths.Name());
        // The same depth format as the depth texture above, because glBlitFramebuffer copies
        // depths only between equal formats.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
        _depths.SetBytes(bytes);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depths.Name());
    }
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Released before failing, so that the next Prepare() doesn't take a half-made framebuffer
        // for a finished one.
        Teardown();
        Fail("the device has no room for a render texture of {} by {} pixels", _width, _height);
    }
}

void RenderTexture::RunPendingClears() {
    GLbitfield what = 0;
    if (const auto color = std::exchange(_pendingColor, std::nullopt)) {
        glClearColor(color->r, color->g, color->b, color->a);
        what |= GL_COLOR_BUFFER_BIT;
    }
    if (std::exchange(_pendingDepthClear, false)) {
        // glClear() obeys the depth mask, so a draw that left depth writing off would otherwise
        // turn this clear into nothing.
        glDepthMask(GL_TRUE);
        what |= GL_DEPTH_BUFFER_BIT;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer.Name());
    glClear(what);
}

unsigned RenderTexture::Framebuffer() {
    Prepare();
    return _framebuffer.Name();
}

void RenderTexture::CopyDepthFrom(RenderTexture& source) {
    const unsigned from = source.Framebuffer();
    // The copy overwrites all depths, so a waiting clear is dropped before Framebuffer() would run
    // it. The source is prepared first, so that its own waiting clears are done before it is read.
    _pendingDepthClear = false;
    CopyFramebuffer(from, source, Framebuffer(), *this, GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::CopyColorFrom(RenderTexture& source) {
    // OpenGL ES refuses a blit whose source and destination are the same buffer.
    if (&source == this) return;
    const unsigned from = source.Framebuffer();
    _pendingColor.reset();
    CopyFramebuffer(from, source, Framebuffer(), *this, GL_COLOR_BUFFER_BIT);
}

// Framebuffer 0 is the window's. This texture also stands in as the destination's size, so the
// pixels arrive unscaled, from the lower left corner.
void RenderTexture::CopyToWindow() { CopyFramebuffer(Framebuffer(), *this, 0, *this, GL_COLOR_BUFFER_BIT); }

Image RenderTexture::ReadPixels() {
    return ReadPixels({0, 0, static_cast<float>(_width), static_cast<float>(_height)});
}

Image RenderTexture::ReadPixels(Rect area) {
    const int left = FloorToInt(area.x);
    const int bottom = FloorToInt(area.y);
    const int width = FloorToInt(area.width);
    const int height = FloorToInt(area.height);
    // Compares against what is left of the size, because left + width could overflow. With a width
    // of 100, x = 10.5 and width = 90.7 become 10 and 90, which just fits. Written with a
    // negation, the first test also turns away a NaN in x or y.
    if (!(area.x >= 0 && area.y >= 0) || width > _width - left || height > _height - bottom) {
        Fail("the area of {} by {} pixels at ({}, {}) reaches outside a render texture of {} by {}", area.width,
             area.height, area.x, area.y, _width, _height);
    }
    if (_format == TargetFormat::Depth) {
        // Depths can only be sampled, not read back.
        const ScopedTarget colors({_width, _height});
        Graphics::Blit(*this, *colors);
        return colors->ReadPixels(area);
    }
    Image image(width, height);
    const unsigned framebuffer = Framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows come bottom first. At four bytes a pixel they need no padding under the default pack
    // alignment of 4, so they fill the image without gaps.
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    return image;
}

void RenderTexture::Teardown() {
    // Prepare() goes by whether the framebuffer exists, so a use after this builds the storage
    // again.
    _framebuffer.Release();
    _depths.Release();
    Texture::Teardown();
}

}  // namespace marchland
