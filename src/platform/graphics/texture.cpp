/*
 * Keeps textures on the device in step with what the program holds. Bind() first lets the subclass
 * bring its storage up to date in Prepare(), and then sets how it is sampled. Texture2D uploads
 * its pixels only when _changed is set, while TextureArray allocates once and is filled on the
 * device by CopyIntoSlice(). The device's limits are checked only when storage is needed, so
 * constructing a texture asks nothing of the device.
 */
#include "platform/graphics/texture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <GLES3/gl3.h>
// The extensions need the types of the header above.
#include <GLES2/gl2ext.h>
#include <stb_dxt.h>

#include "platform/base/error.h"
#include "platform/graphics/gpu.h"
#include "platform/graphics/painter.h"

namespace marchland {
namespace {

constexpr int BLOCK_SIDE = 4;

bool IsOpaque(const Image& image) {
    for (std::size_t alpha = 3; alpha < image.ByteCount(); alpha += 4) {
        if (image.Data()[alpha] != 255) return false;
    }
    return true;
}

std::vector<std::uint8_t> CompressBlocks(const Image& image, bool withAlpha) {
    std::vector<std::uint8_t> blocks;
    for (int bottom = 0; bottom < image.Height(); bottom += BLOCK_SIDE) {
        for (int left = 0; left < image.Width(); left += BLOCK_SIDE) {
            std::uint8_t pixels[BLOCK_SIDE * BLOCK_SIDE][4];
            // Coordinates past the edge repeat the last column or row: in a level 2 pixels wide,
            // the columns of a block read x = 0, 1, 1, 1.
            for (int i = 0; i < BLOCK_SIDE * BLOCK_SIDE; ++i) {
                // The last levels of a mip chain are smaller than a block.
                const std::size_t x = std::min(left + i % BLOCK_SIDE, image.Width() - 1);
                const std::size_t y = std::min(bottom + i / BLOCK_SIDE, image.Height() - 1);
                std::memcpy(pixels[i], image.Data() + (y * image.Width() + x) * 4, 4);
            }
            const std::size_t start = blocks.size();
            blocks.resize(start + (withAlpha ? 16 : 8));
            stb_compress_dxt_block(&blocks[start], pixels[0], withAlpha, STB_DXT_HIGHQUAL);
        }
    }
    return blocks;
}

/// Fills the bound texture, and returns the bytes that takes.
std::int64_t UploadCompressed(Image image, int levels) {
    // The full image decides for the whole chain, because all levels of a texture must have the
    // same format.
    const bool withAlpha = !IsOpaque(image);
    const GLenum format = withAlpha ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    std::int64_t bytes = 0;
    // The levels are halved and compressed one by one, because glGenerateMipmap does not work on
    // compressed formats.
    for (int level = 0; level < levels; ++level) {
        if (level > 0) image = image.Halved();
        const std::vector<std::uint8_t> blocks = CompressBlocks(image, withAlpha);
        const auto size = static_cast<GLsizei>(blocks.size());
        glCompressedTexImage2D(GL_TEXTURE_2D, level, format, image.Width(), image.Height(), 0, size, blocks.data());
        bytes += size;
    }
    return bytes;
}

std::int64_t UploadPlain(const Image& image, int levels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    const auto bytes = static_cast<std::int64_t>(image.ByteCount());
    if (levels == 1) return bytes;
    glGenerateMipmap(GL_TEXTURE_2D);
    // Each level has about a quarter of the bytes of the one above, and 1 + 1/4 + 1/16 and so on
    // approaches 4/3.
    return bytes * 4 / 3;
}

struct PlainTextures {
    struct Entry {
        std::string_view name;
        Color color;
        Handle<Texture2D> texture;
    };
    Entry entries[4] = {{"white", WHITE}, {"black", BLACK}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {}}};
};

}  // namespace

Texture::Texture(Layout layout, int width, int height, bool mipmaps)
    : _width(width), _height(height), _layout(layout), _mipmaps(mipmaps) {
    RequireImageSize("a texture", width, height);
}

int Texture::LevelCount() const {
    // The larger side is halved down to one pixel: 256 has a bit width of 9 and gets nine levels,
    // and 5 gets three, of 5, 2 and 1.
    return _mipmaps ? static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(_width, _height)))) : 1;
}

void Texture::BindStorage() {
    if (IsDestroyed()) FailMissing(typeid(*this));
    if (const int limit = Graphics::Info().maxTextureSize; std::max(_width, _height) > limit) {
        Fail("the texture \"{}\" is {} by {} pixels, and the device takes {} at most", name, _width, _height, limit);
    }
    const unsigned storage = _storage.Name();
    glBindTexture(_layout == Layout::Slices ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, storage);
}

void Texture::Bind(bool forceRepeat) {
    // Prepare() may change the size, so it comes first. The storage is bound again after it,
    // because it can return early without binding anything.
    Prepare();
    BindStorage();
    const GLenum target = _layout == Layout::Slices ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    // No device of this generation filters depths.
    const bool smooth = filter == TextureFilter::Bilinear && _layout != Layout::Depths;
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint withMipmaps = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint edge = forceRepeat || wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    // OpenGL's default filter here expects a mip chain, and a texture without one would count as
    // incomplete, so this must be set in either case.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, _mipmaps ? withMipmaps : magnify);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, edge);
}

Texture2D::Texture2D(Image image, bool mipmaps)
    : Texture(Layout::Colors, image.Width(), image.Height(), mipmaps), _pixels(std::move(image)) {}

Image& Texture2D::EditPixels() {
    _changed = true;
    return _pixels;
}

void Texture2D::SetPixels(Image image) {
    // A size that is refused leaves the old pixels in place. The new size is stored at once, so
    // that Width() and Height() are right even before the next draw.
    RequireImageSize("a texture", image.Width(), image.Height());
    _width = image.Width();
    _height = image.Height();
    EditPixels() = std::move(image);
}

void Texture2D::Compress() {
    // Only the first call asks for a new upload.
    _changed = _changed || !_compress;
    _compress = true;
}

bool Texture2D::IsCompressed() const {
    // Only the top level must consist of whole blocks: 256 by 128 qualifies, 130 by 128 is
    // uploaded plain.
    return _compress && _width % BLOCK_SIDE == 0 && _height % BLOCK_SIDE == 0 &&
           Graphics::Info().supportsBlockCompression;
}

void Texture2D::Prepare() {
    if (!_changed) return;
    // EditPixels() hands out the image itself, so its size may have changed as well. BindStorage()
    // and LevelCount() below need the new one.
    _width = _pixels.Width();
    _height = _pixels.Height();
    BindStorage();
    _storage.SetBytes(IsCompressed() ? UploadCompressed(_pixels, LevelCount()) : UploadPlain(_pixels, LevelCount()));
    // Cleared last, so a texture that BindStorage() refuses stays marked as changed.
    _changed = false;
}

void Texture2D::Teardown() {
    Texture::Teardown();
    _pixels = {};
}

TextureArray::TextureArray(int size, int slices) : Texture(Layout::Slices, size, size, true), _slices(slices) {
    constexpr std::int64_t MAX_BYTES = std::int64_t{1} << 30;
    // The product is taken in 64 bits: 1024 slices of 2048 by 2048 make 2^32, which 32 bits cannot
    // hold. Only the top level counts towards the limit.
    if (slices < 1 || std::int64_t{size} * size * slices > MAX_BYTES) {
        Fail("a texture array cannot have {} slices of {} by {} pixels", slices, size, size);
    }
}

void TextureArray::Prepare() {
    // glTexStorage3D fixes the storage for good, so it may run only once for a texture object.
    if (_storage.Exists()) return;
    if (const int limit = Graphics::Info().maxTextureSlices; _slices > limit) {
        Fail("a texture array has {} slices, and the device takes {} at most", _slices, limit);
    }
    BindStorage();
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, LevelCount(), GL_R8, _width, _height, _slices);
    _storage.SetBytes(std::int64_t{_width} * _height * _slices * 4 / 3);
}

void TextureArray::CopyIntoSlice(Texture& source, int slice) {
    if (slice < 0 || slice >= _slices) Fail("a texture array of {} slices has no slice {}", _slices, slice);
    if (source.Width() != _width || source.Height() != _height) {
        Fail("the texture \"{}\" is {} by {} pixels, and does not fit a slice of {} by {}", source.name, source.Width(),
             source.Height(), _width, _height);
    }
    Prepare();
    GpuObject drawn(GpuObject::Kind::Framebuffer);
    GpuObject read(GpuObject::Kind::Framebuffer);
    const auto attach = [&](GLenum role, GpuObject& framebuffer, int level) {
        glBindFramebuffer(role, framebuffer.Name());
        glFramebufferTextureLayer(role, GL_COLOR_ATTACHMENT0, _storage.Name(), level, slice);
    };

    attach(GL_DRAW_FRAMEBUFFER, drawn, 0);
    Service<Painter>().CoverFramebuffer(source, drawn.Name());
    // Each level is made from the one above, so the order is from the top down. With slices of 256
    // pixels the last round, level 8, shrinks 2 pixels to 1.
    for (int level = 1, side = _width; level < LevelCount(); ++level, side /= 2) {
        attach(GL_READ_FRAMEBUFFER, read, level - 1);
        attach(GL_DRAW_FRAMEBUFFER, drawn, level);
        glBlitFramebuffer(0, 0, side, side, 0, 0, side / 2, side / 2, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
}

Texture2D* PlainTexture(std::string_view name) {
    for (PlainTextures::Entry& entry : Service<PlainTextures>().entries) {
        if (entry.name != name) continue;
        // The pixel is made at the first request, and made anew if the texture was destroyed
        // since.
        if (!entry.texture) {
            Image pixel(1, 1);
            pixel.SetPixel(0, 0, entry.color);
            entry.texture = Make<Texture2D>(std::move(pixel));
            entry.texture->name = name;
        }
        return entry.texture.Get();
    }
    return nullptr;
}

}  // namespace marchland
