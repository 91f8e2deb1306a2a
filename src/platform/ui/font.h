#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/glyph_atlas.h"

namespace marchland::ui {

class FontFile;

struct Glyph {
    /// Its texture is none for a glyph without ink.
    GlyphAtlas::Place place;
    /// In UI pixels from the pen on the baseline.
    Rect area;
    float advance = 0;
};

/// The font at one size and weight, for one medium. It draws each glyph when that is first asked for.
class Typeface {
public:
    Typeface(FontFile& file, GlyphAtlas& atlas, Medium medium, int size, bool bold);

    bool Is(Medium medium, int size, bool bold) const { return _size == size && _medium == medium && _bold == bold; }
    float LineHeight() const;
    /// From the top of a line.
    float Baseline() const;
    const Glyph& GlyphOf(char32_t character) {
        const Glyph* known = character < _ascii.size() ? _ascii[character] : nullptr;
        return known ? *known : Find(character);
    }

private:
    const Glyph& Find(char32_t character);
    Glyph Draw(char32_t character);

    FontFile& _file;
    GlyphAtlas& _atlas;
    Medium _medium;
    int _size;
    bool _bold;
    std::array<const Glyph*, 128> _ascii{};
    std::unordered_map<char32_t, Glyph> _glyphs;
};

/// The one font of the UI, from the file that the CMake setting MARCHLAND_FONT names. A service. When that cannot be
/// read there is one console error, and text is blank.
class Font {
public:
    static constexpr int MAX_SIZE = 256;

    Font();
    ~Font();

    /// It and its glyphs are valid until the next call, which may start a full atlas afresh.
    Typeface& At(Medium medium, int size, bool bold);
    /// Lets draws see the glyphs that were added.
    void Commit();

private:
    std::unique_ptr<FontFile> _file;
    GlyphAtlas _screenAtlas{Medium::Screen};
    GlyphAtlas _worldAtlas{Medium::World};
    std::vector<std::unique_ptr<Typeface>> _typefaces;
};

}  // namespace marchland::ui
