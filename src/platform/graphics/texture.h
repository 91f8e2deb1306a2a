#pragma once

#include <optional>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/base/event.h"
#include "platform/graphics/gpu_object.h"
#include "platform/graphics/image.h"
#include "platform/math/geometry.h"

namespace marchland {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

/// Anything a shader can sample. Its storage on the device is made when a draw first needs it.
class Texture : public Asset {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

protected:
    enum class Layout { Colors, Depths, Slices };

    Texture(Layout layout, int width, int height, bool mipmaps);

    /// Makes the storage or brings it up to date. It may use the active texture unit.
    virtual void Prepare() = 0;
    /// Binds the storage to the active texture unit. An Error when the texture is destroyed or too large for the
    /// device.
    void BindStorage();
    int LevelCount() const;
    void Teardown() override { _storage.Release(); }

    int _width;
    int _height;
    GpuObject _storage{GpuObject::Kind::Texture};

private:
    friend class ShaderProgram;

    /// Lets the active texture unit sample it.
    void Bind(bool forceRepeat);

    Layout _layout;
    bool _mipmaps;
};

/// A texture whose pixels the program holds, reads and writes.
class Texture2D final : public Texture {
public:
    explicit Texture2D(Image image, bool mipmaps = false);

    const Image& Pixels() const { return _pixels; }
    /// The pixels, to be changed in place before the next draw. Ask again for each change.
    Image& EditPixels();
    /// Replaces the pixels, and the size with them. The next draw shows them.
    void SetPixels(Image image);
    /// Keeps the texture compressed on the device, at high quality, where the device and the size allow it.
    void Compress();
    /// After Compress() this asks the device, and so makes the context.
    bool IsCompressed() const;

private:
    void Prepare() override;
    void Teardown() override;

    Image _pixels;
    bool _changed = true;
    bool _compress = false;
};

/// Square slices of one 8-bit channel, with a mip chain, which a shader samples as a sampler2DArray.
class TextureArray final : public Texture {
public:
    TextureArray(int size, int slices);

    int SliceCount() const { return _slices; }
    /// Copies the red channel of `source` into the slice's top level, on the device, and derives the lower levels.
    /// An Error when the sizes differ. Until then a slice's content is undefined.
    void CopyIntoSlice(Texture& source, int slice);

private:
    void Prepare() override;

    int _slices;
};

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

/// The pool of render textures that are needed for a while. A service. Those that lie idle for long are freed.
class TemporaryTargets {
public:
    TemporaryTargets();

    /// Its content is undefined.
    Handle<RenderTexture> Take(const TargetDescription& description);
    /// An Error for a texture that is not out of this pool.
    void GiveBack(RenderTexture& target);
    /// For a target that a script may have seen, and so destroyed or given back already.
    bool GiveBackIfTaken(RenderTexture* target);
    /// How many are taken, and neither given back nor destroyed.
    int TakenCount() const;

private:
    struct Idle {
        Handle<RenderTexture> target;
        int frames = 0;
    };

    void FreeLongIdle();

    std::vector<Handle<RenderTexture>> _taken;
    std::vector<Idle> _idle;
    Subscription _frameEnd;
};

/// A temporary target that goes back to the pool at the end of the scope.
class ScopedTarget {
public:
    explicit ScopedTarget(const TargetDescription& description);
    ScopedTarget(const ScopedTarget&) = delete;
    ScopedTarget& operator=(const ScopedTarget&) = delete;
    ~ScopedTarget();

    RenderTexture& operator*() const { return *_target; }
    RenderTexture* operator->() const { return &*_target; }

private:
    Handle<RenderTexture> _target;
};

/// One pixel of "white", "black", "grey" or "clear"; none for any other name.
Texture2D* PlainTexture(std::string_view name);

}  // namespace marchland
