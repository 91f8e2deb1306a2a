#pragma once

#include "platform/assets/asset.h"
#include "platform/graphics/image.h"
#include "platform/math/geometry.h"

namespace marchland {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

/// Anything a shader can sample. Its storage on the device is made when a draw first needs it.
class Texture : public Asset {
public:
    int Width() const;
    int Height() const;

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
};

/// A texture whose pixels the program holds, reads and writes.
class Texture2D final : public Texture {
public:
    explicit Texture2D(Image image, bool mipmaps = false);

    const Image& Pixels() const;
    /// Replaces the pixels, and the size with them. The next draw shows them.
    void SetPixels(Image image);
    /// Keeps the texture compressed on the device, at high quality, where the device and the size allow it.
    void Compress();
    bool IsCompressed() const;
};

/// Square slices of one 8-bit channel, with a mip chain, which a shader samples as a sampler2DArray.
class TextureArray final : public Texture {
public:
    TextureArray(int size, int slices);

    /// Copies the red channel of `source` into the slice's top level, on the device. An Error when the sizes differ.
    void CopyIntoSlice(Texture& source, int slice);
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

/// A texture to draw into. Its texture coordinate (0, 0) is the bottom-left of what a camera saw.
class RenderTexture final : public Texture {
public:
    /// An Error when a side is below 1 or too large.
    explicit RenderTexture(const TargetDescription& description);

    Image ReadPixels();
    /// An Error when the area, in whole pixels from the bottom-left, reaches outside.
    Image ReadPixels(Rect area);
};

/// The pool of render textures that are needed for a while. A service. Those that lie idle for long are freed.
class TemporaryTargets {
public:
    /// Its content is undefined.
    Handle<RenderTexture> Take(const TargetDescription& description);
    /// An Error for a texture that is not out of this pool.
    void GiveBack(RenderTexture& target);
    /// How many are taken, and neither given back nor destroyed.
    int TakenCount() const;
};

}  // namespace marchland
