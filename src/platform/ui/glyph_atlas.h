#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/ui/canvas.h"

namespace marchland {
class Texture2D;
}

namespace marchland::ui {

/// Packs the pictures of glyphs into pages of texture, in rows. When it is full it is started afresh: what has been
/// painted keeps the old pages alive for as long as it shows them.
class GlyphAtlas {
public:
    /// One byte a pixel, the top row first.
    struct Coverage {
        const std::uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
    };
    /// The coordinates include the margin.
    struct Place {
        Texture* texture = nullptr;
        Vector2 topLeft;
        Vector2 bottomRight;
    };

    /// Pages for the world have mipmaps.
    explicit GlyphAtlas(Medium medium) : _medium(medium) {}

    /// The blank pixels around each glyph that belong to its picture, so that filtering does not cut its edges.
    int Margin() const { return _medium == Medium::World ? 2 : 0; }
    /// Gives no texture for an empty picture, or when the atlas is far past full.
    Place Add(const Coverage& coverage);
    bool IsFull() const { return _pages.size() > USUAL_PAGES; }
    void StartAfresh();
    /// Hands the changed page to its texture.
    void Commit();

private:
    static constexpr std::size_t USUAL_PAGES = 4;
    static constexpr std::size_t MOST_PAGES = 16;

    /// Moves the cursor to where a cell of that size fits.
    bool MakeRoom(int width, int height);
    void AddPage();

    Medium _medium;
    std::vector<Handle<Texture2D>> _pages;
    /// Of the last page.
    Image _pixels;
    bool _changed = false;
    int _x = 0;
    int _y = 0;
    int _rowHeight = 0;
};

}  // namespace marchland::ui
