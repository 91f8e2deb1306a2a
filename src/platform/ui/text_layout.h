#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/text_style.h"

namespace marchland::ui {

struct Glyph;
class Typeface;

/// Breaks a text into lines of glyphs and paints them. Laying out is cheap enough to be done for each painting, so
/// widgets keep nothing of it: they share this one, a service, and use it before anyone else does.
class TextLayout {
public:
    /// What follows this many characters is left out.
    static constexpr std::size_t MAX_CHARACTERS = 16000;

    /// `width` is the room that wrapping and cutting keep to.
    void Set(std::string_view text, const TextStyle& style, float width, Medium medium);

    Vector2 Size() const;
    /// In a text of one line: how far in a character begins, and the gap between characters nearest to a place.
    float OffsetOf(std::size_t character) const;
    std::size_t GapAt(float offset) const;

    /// Aligns it within the area.
    void Paint(Canvas& canvas, const Brush& brush, Rect area, const TextStyle& style) const;

private:
    struct Placed {
        const Glyph* glyph = nullptr;
        /// From the start of its line.
        float x = 0;
        /// An index into `_colors`, or -1 for the style's colour.
        int color = -1;
    };
    struct Line {
        std::size_t end = 0;
        float width = 0;
    };

    /// Takes a colour tag off the text's start, if one is there.
    bool TakeTag(std::string_view& text);
    void Append(const Glyph& glyph);
    void AppendWrapping(char32_t character, const Glyph& glyph);
    void EndLine();
    void CutLine();
    std::size_t LineStart() const { return _lines.empty() ? 0 : _lines.back().end; }
    void PaintGlyphs(Canvas& canvas, const Brush& brush, Rect area, const TextStyle& style, Color color,
                     bool asShadow) const;

    Typeface* _typeface = nullptr;
    Overflow _overflow = Overflow::Show;
    float _room = 0;
    float _pen = 0;
    /// The last glyph with which a new line could begin.
    std::size_t _breakAt = 0;
    std::vector<Placed> _placed;
    std::vector<Line> _lines;
    std::vector<Color> _colors;
    std::vector<int> _openColors;
};

}  // namespace marchland::ui
