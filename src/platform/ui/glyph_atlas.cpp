/*
 * Copies glyphs into the alpha channel of a page image, cell after cell along rows, and hands that
 * image to the page's texture on Commit. Pixels are kept for the last page alone, so they have to
 * be committed before another page replaces them.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>

#include "platform/graphics/texture.h"

namespace marchland::ui {
namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int CHANNELS = 4;
constexpr int ALPHA = 3;

}  // namespace

GlyphAtlas::Place GlyphAtlas::Add(const Coverage& coverage) {
    // Smaller mipmaps reach further for their neighbours.
    const int padding = _medium == Medium::World ? 5 : 1;
    // A glyph 10 pixels wide takes a cell of 20 in the world. Of the 5 pixels on a side, 2 are the
    // margin shown with it and 3 keep neighbours apart.
    const int cellWidth = coverage.width + 2 * padding;
    const int cellHeight = coverage.height + 2 * padding;
    // The empty check comes first, so that a glyph without ink moves no cursor and opens no page.
    if (coverage.width == 0 || coverage.height == 0 || !MakeRoom(cellWidth, cellHeight)) return {};

    const int left = _x + padding;
    const int top = _y + padding;
    for (int row = 0; row < coverage.height; ++row) {
        const std::uint8_t* from = coverage.pixels + row * coverage.stride;
        std::uint8_t* to = _pixels.Data() + ((top + row) * PAGE_SIDE + left) * CHANNELS;
        for (int column = 0; column < coverage.width; ++column) to[column * CHANNELS + ALPHA] = from[column];
    }
    _x += cellWidth;
    _rowHeight = std::max(_rowHeight, cellHeight);
    _changed = true;

    const Vector2 corner(left, top);
    const Vector2 margin(Margin());
    constexpr float SIDE = PAGE_SIDE;
    return {_pages.back().Get(), (corner - margin) / SIDE,
            (corner + Vector2(coverage.width, coverage.height) + margin) / SIDE};
}

bool GlyphAtlas::MakeRoom(int width, int height) {
    if (width > PAGE_SIDE || height > PAGE_SIDE) return false;
    if (_x + width > PAGE_SIDE) {
        _x = 0;
        // The next row starts below the tallest cell of this one.
        _y += std::exchange(_rowHeight, 0);
    }
    // Without pages the cursor may be left over from before StartAfresh; AddPage resets it.
    if (!_pages.empty() && _y + height <= PAGE_SIDE) return true;
    if (_pages.size() == MOST_PAGES) return false;
    AddPage();
    return true;
}

void GlyphAtlas::AddPage() {
    // Must come before the push, while the last page is still the one that _pixels belongs to.
    Commit();
    _pages.push_back(Make<Texture2D>(Image(1, 1), _medium == Medium::World));
    // White throughout, so that filtering darkens no edge.
    _pixels = Image(PAGE_SIDE, PAGE_SIDE);
    std::uint8_t* bytes = _pixels.Data();
    for (int i = 0; i < PAGE_SIDE * PAGE_SIDE; ++i) std::fill_n(bytes + i * CHANNELS, ALPHA, 255);
    _x = _y = _rowHeight = 0;
}

void GlyphAtlas::StartAfresh() {
    // What has been painted may still show glyphs that have not reached the texture yet.
    Commit();
    _pages.clear();
}

void GlyphAtlas::Commit() {
    if (std::exchange(_changed, false)) _pages.back()->SetPixels(_pixels);
}

}  // namespace marchland::ui
