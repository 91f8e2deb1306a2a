/*
 * Holds 8-bit RGBA pictures with their rows from the bottom up, and converts them from and to the
 * bytes of image files. Decode() checks the signature, the length and the declared size before
 * stb_image unpacks the pixels, then flips the rows; EncodePng() flips them back. Pixel(),
 * SetPixel() and Halved() find their bytes through OffsetOf(), which checks the coordinates.
 */
#include "platform/graphics/image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/base/error.h"
#include "platform/math/vector.h"

namespace marchland {
namespace {

constexpr int CHANNELS = 4;

// Rounds to the nearest step, where a bare cast would cut off: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); }

// Files hold their rows from the top down.
void CopyUpsideDown(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    const std::size_t rowBytes = std::size_t{CHANNELS} * width;
    // With a height of 3, rows 0, 1 and 2 come from rows 2, 1 and 0. The buffers must not overlap,
    // as memcpy demands.
    for (int y = 0; y < height; ++y) std::memcpy(to + y * rowBytes, from + (height - 1 - y) * rowBytes, rowBytes);
}

struct DeclaredSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

std::int64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::int64_t number = 0;
    // The first byte ends up highest: 0x01 0x2C gives 1 * 256 + 44 = 300. Without the cast, bytes
    // from 0x80 up would count as negative where char is signed. The range is not checked, so
    // callers test the size first.
    for (std::size_t i = 0; i < length; ++i) number = number << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return number;
}

/// What the header of a PNG or JPEG file says, read here because the decoder takes a very large size for damage.
/// None when the header is cut short or is like neither.
std::optional<DeclaredSize> SizeInHeader(std::string_view bytes) {
    constexpr std::size_t PNG_SIZE_AT = 16;
    if (bytes.starts_with("\x89PNG")) {
        // A PNG opens with an 8-byte signature, then the length and name of its IHDR chunk; width
        // and height follow at 16 and 20, 4 bytes each, so 24 bytes are needed.
        if (bytes.size() < PNG_SIZE_AT + 8 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        return DeclaredSize{BigEndian(bytes, PNG_SIZE_AT, 4), BigEndian(bytes, PNG_SIZE_AT + 4, 4)};
    }
    // A JPEG is a run of segments, each a marker of 0xFF and a code, most with a length; a frame's header holds its
    // size. It comes before the first scan.
    std::size_t at = 2;
    // Four bytes must remain for a marker and its length, so the reads of both stay inside. Each
    // branch returns or moves on by at least 1 byte, so the loop ends.
    while (at + 4 <= bytes.size() && bytes[at] == '\xFF') {
        const auto code = static_cast<std::uint8_t>(bytes[at + 1]);
        if (code == 0xFF) {
            ++at;
        } else if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            at += 2;
        } else if (code == 0xD9 || code == 0xDA) {
            return std::nullopt;
        } else {
            // 0xC4, 0xC8 and 0xCC lie among the frame codes but are not frames: two define tables
            // and one is reserved.
            const bool isFrame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
            if (isFrame) {
                if (at + 9 > bytes.size()) return std::nullopt;
                // After the marker come 2 bytes of length and 1 of sample precision, then the
                // height and only then the width.
                return DeclaredSize{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
            }
            const std::int64_t length = BigEndian(bytes, at + 2, 2);
            if (length < 2) return std::nullopt;
            // The length counts its own two bytes but not the marker's.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

}  // namespace

void RequireImageSize(std::string_view what, int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Image::MAX_SIDE) {
        Fail("{} cannot be {} by {} pixels: each side must be from 1 to {}", what, width, height, Image::MAX_SIDE);
    }
}

Image::Image(int width, int height) : _width(width), _height(height) {
    RequireImageSize("an image", width, height);
    _bytes.resize(std::size_t{CHANNELS} * width * height);
}

Image Image::Decode(std::string_view bytes) {
    // The decoder knows further formats, some of which have no signature and would match anything.
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8")) Fail("the image is neither PNG nor JPEG");
    if (bytes.size() > INT_MAX) Fail("the image's file is too large");
    if (const auto size = SizeInHeader(bytes); size && std::max(size->width, size->height) > Image::MAX_SIDE) {
        Fail("the image is {} by {} pixels, and no device takes a texture wider or higher than {}", size->width,
             size->height, Image::MAX_SIDE);
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());

    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) Fail("the image's header is damaged");
    // Comes before the pixels are unpacked, so a small file cannot claim memory for a huge
    // picture.
    RequireImageSize("an image", width, height);
    // Asking for CHANNELS makes the decoder deliver four channels whatever the file holds;
    // `channels` reports the file's own number.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, CHANNELS), stbi_image_free);
    if (!pixels) Fail("the image is damaged");

    Image image(width, height);
    CopyUpsideDown(pixels.get(), image.Data(), width, height);
    return image;
}

std::string Image::EncodePng() const {
    Image flipped(_width, _height);
    CopyUpsideDown(Data(), flipped.Data(), _width, _height);
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, _width, _height, CHANNELS, flipped.Data(), 0)) {
        Fail("an image of {} by {} pixels could not be encoded", _width, _height);
    }
    return png;
}

std::size_t Image::OffsetOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        Fail("the pixel ({}, {}) lies outside an image of {} by {}", x, y, _width, _height);
    }
    // The pixel (2, 1) of an image 10 wide starts at (1 * 10 + 2) * 4 = 48.
    return (static_cast<std::size_t>(y) * _width + x) * CHANNELS;
}

Color Image::Pixel(int x, int y) const {
    const std::uint8_t* pixel = Data() + OffsetOf(x, y);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    std::uint8_t* pixel = Data() + OffsetOf(x, y);
    for (const float channel : {color.r, color.g, color.b, color.a}) *pixel++ = ToByte(channel);
}

Image Image::Halved() const {
    Image half(std::max(_width / 2, 1), std::max(_height / 2, 1));
    // On a side of 1 there is no neighbour, so the offset is 0 and the same pixel counts twice.
    const std::size_t right = _width > 1 ? CHANNELS : 0;
    const std::size_t up = _height > 1 ? std::size_t{CHANNELS} * _width : 0;
    std::uint8_t* to = half.Data();
    for (int y = 0; y < half._height; ++y) {
        for (int x = 0; x < half._width; ++x) {
            const std::uint8_t* from = Data() + OffsetOf(2 * x, 2 * y);
            // Adding 2 before dividing by 4 rounds to the nearest: 1, 2, 2 and 2 sum to 7 and give
            // 2 rather than 1. The last row or column of an odd side above 1 is left out.
            for (int channel = 0; channel < CHANNELS; ++channel, ++from) {
                *to++ = static_cast<std::uint8_t>((from[0] + from[right] + from[up] + from[up + right] + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace marchland
