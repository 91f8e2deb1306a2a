/*
 * Draws characters with FreeType and caches the results. Font::At() finds or makes the typeface
 * for a medium, size and weight, which draws a character when Find() first meets it, adds the
 * picture to the atlas of its medium and keeps the measures scaled to the size asked for. At() may
 * discard all typefaces when an atlas is full, so neither a typeface nor its glyphs should be kept
 * across a later call to it.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include "platform/base/console.h"
#include "platform/base/error.h"

namespace marchland::ui {
namespace {

/// FreeType measures in 64ths of a pixel.
constexpr float UNITS_PER_PIXEL = 64;
constexpr int LINE_SPACING_PERCENT = 117;
/// How far below the middle of a line its baseline lies, as a share of the size: Chinese and capitals look centred.
constexpr float BASELINE_DROP = 0.36f;

/// Text in the world is also seen enlarged, so it is drawn finer. The largest sizes are drawn coarser to fit a page.
int DrawnSize(Medium medium, int size) {
    return medium == Medium::World ? std::min(size * 2, 64) : std::min(size, 128);
}

}  // namespace

class FontFile {
public:
    FontFile() {
        if (FT_Init_FreeType(&_library) == 0 && FT_New_Face(_library, MARCHLAND_FONT, 0, &_face) == 0) return;
        // Without a face Render() returns none for every character, so the failure is reported
        // once and text stays blank.
        _face = nullptr;
        Console::Error(fmt::format("the font {} cannot be read, so no text is shown", MARCHLAND_FONT));
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    // Closing the library frees its face too.
    ~FontFile() { FT_Done_FreeType(_library); }

    /// Valid until the next call; none when it cannot be drawn. A character that the font lacks is its empty box.
    FT_GlyphSlot Render(char32_t character, int size, bool bold, bool hinted) {
        if (!_face || FT_Set_Pixel_Sizes(_face, 0, size) != 0) return nullptr;
        const FT_Int32 hinting = hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
        // Embedded bitmaps are refused because the emboldening below needs an outline.
        if (FT_Load_Char(_face, character, FT_LOAD_NO_BITMAP | hinting) != 0) return nullptr;
        FT_GlyphSlot slot = _face->glyph;
        if (bold) {
            // In 64ths of a pixel this is a 32nd of the size: at 32 a glyph gets one pixel wider
            // and half a pixel taller. The advance has to be widened by hand, since changing the
            // outline leaves it as it was.
            const FT_Pos strength = size * 2;
            FT_Outline_EmboldenXY(&slot->outline, strength, strength / 2);
            slot->advance.x += strength;
        }
        return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 ? slot : nullptr;
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

Typeface::Typeface(FontFile& file, GlyphAtlas& atlas, Medium medium, int size, bool bold)
    : _file(file), _atlas(atlas), _medium(medium), _size(size), _bold(bold) {}

float Typeface::LineHeight() const {
    // Adding 50 rounds to the nearest whole pixel: a size of 16 gives 18.72 and so 19.
    const int pixels = (_size * LINE_SPACING_PERCENT + 50) / 100;
    return static_cast<float>(pixels);
}

float Typeface::Baseline() const { return LineHeight() / 2 + _size * BASELINE_DROP; }

const Glyph& Typeface::Find(char32_t character) {
    // A character that could not be drawn is stored as an empty glyph and not tried again.
    // `_ascii` points into `_glyphs`, whose entries must therefore stay in place as others are
    // added.
    const auto [entry, isNew] = _glyphs.try_emplace(character);
    if (isNew) entry->second = Draw(character);
    if (character < _ascii.size()) _ascii[character] = &entry->second;
    return entry->second;
}

Glyph Typeface::Draw(char32_t character) {
    const bool onScreen = _medium == Medium::Screen;
    const int drawnSize = DrawnSize(_medium, _size);
    const FT_GlyphSlot slot = _file.Render(character, drawnSize, _bold, onScreen);
    if (!slot) return {};
    // Brings the measures back to the size asked for: world text of size 20 is drawn at 40 and
    // scaled by 0.5, while size 50 is drawn at 64 and scaled by about 0.78.
    const float scale = static_cast<float>(_size) / drawnSize;
    const float advance = slot->advance.x / UNITS_PER_PIXEL * scale;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    const int margin = _atlas.Margin();
    // The area includes the atlas's margin on each side: a bitmap 10 wide with a margin of 1 and a
    // scale of 0.5 covers 6. FreeType counts the bitmap's top upwards from the baseline, hence the
    // minus sign.
    return {_atlas.Add({bitmap.buffer, width, height, bitmap.pitch}),
            {(slot->bitmap_left - margin) * scale, (-slot->bitmap_top - margin) * scale, (width + 2 * margin) * scale,
             (height + 2 * margin) * scale},
            onScreen ? std::round(advance) : advance};
}

Font::Font() : _file(std::make_unique<FontFile>()) {}

// Defaulted here, where FontFile is a complete type, as deleting it requires.
Font::~Font() = default;

Typeface& Font::At(Medium medium, int size, bool bold) {
    // Typefaces hold glyphs of both atlases, so all three are emptied together. Doing it here and
    // not in Find() keeps glyphs usable while a text is set in one typeface.
    if (_screenAtlas.IsFull() || _worldAtlas.IsFull()) {
        _screenAtlas.StartAfresh();
        _worldAtlas.StartAfresh();
        _typefaces.clear();
    }
    // Clamped before the search, so that all sizes beyond a limit share one typeface.
    size = std::clamp(size, 1, MAX_SIZE);
    for (const auto& typeface : _typefaces) {
        if (typeface->Is(medium, size, bold)) return *typeface;
    }
    GlyphAtlas& atlas = medium == Medium::Screen ? _screenAtlas : _worldAtlas;
    return *_typefaces.emplace_back(std::make_unique<Typeface>(*_file, atlas, medium, size, bold));
}

void Font::Commit() {
    _screenAtlas.Commit();
    _worldAtlas.Commit();
}

}  // namespace marchland::ui
