#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace marchland {

/// Pixels in memory, 8 bits a channel with alpha. Like screen pixels and texture coordinates they count from the
/// bottom-left. Any thread may use one.
class Image {
public:
    static constexpr int MAX_SIDE = 16384;

    Image() = default;
    /// Transparent black. An Error when a side is below 1 or beyond what any device takes.
    Image(int width, int height);

    /// PNG or JPEG; an Error when it is neither, or damaged, or when its header declares a side beyond MAX_SIDE.
    static Image Decode(std::string_view bytes);
    std::string EncodePng() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// An Error outside the image.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Red, green, blue and alpha, row by row upwards.
    const std::uint8_t* Data() const { return _bytes.data(); }
    std::uint8_t* Data() { return _bytes.data(); }
    std::size_t ByteCount() const { return _bytes.size(); }

    /// Half as wide and high, but at least 1 by 1: the next level of a mip chain.
    Image Halved() const;

private:
    std::size_t OffsetOf(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bytes;
};

/// An Error unless both sides are from 1 to Image::MAX_SIDE. `what` is "an image", "a render texture".
void RequireImageSize(std::string_view what, int width, int height);

}  // namespace marchland
