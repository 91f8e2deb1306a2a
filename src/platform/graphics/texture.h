#pragma once

#include <string_view>

#include "platform/assets/asset.h"
#include "platform/graphics/gpu_object.h"
#include "platform/graphics/image.h"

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

/// One pixel of "white", "black", "grey" or "clear"; none for any other name.
Texture2D* PlainTexture(std::string_view name);

}  // namespace marchland
