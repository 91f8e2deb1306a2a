#include "platform/graphics/image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/base/error.h"
#include "platform/math/vector.h"

namespace marchland {
namespace {

constexpr int CHANNELS = 4;

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); }

// Files hold their rows from the top down.
void CopyUpsideDown(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    const std::size_t rowBytes = std::size_t{CHANNELS} * width;
    for (int y = 0; y < height; ++y) std::memcpy(to + y * rowBytes, from + (height - 1 - y) * rowBytes, rowBytes);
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
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());

    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) Fail("the image's header is damaged");
    RequireImageSize("an image", width, height);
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
    const std::size_t right = _width > 1 ? CHANNELS : 0;
    const std::size_t up = _height > 1 ? std::size_t{CHANNELS} * _width : 0;
    std::uint8_t* to = half.Data();
    for (int y = 0; y < half._height; ++y) {
        for (int x = 0; x < half._width; ++x) {
            const std::uint8_t* from = Data() + OffsetOf(2 * x, 2 * y);
            for (int channel = 0; channel < CHANNELS; ++channel, ++from) {
                *to++ = static_cast<std::uint8_t>((from[0] + from[right] + from[up] + from[up + right] + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace marchland
