/*
 * Walks a text once, character by character, placing each glyph at a running pen and closing lines
 * as it goes. Set() clears the last layout and fills `_placed` and `_lines`; measuring and
 * painting then read these, so Set() has to come first. A line holds only its width and the index
 * after its last glyph, so it starts where the one before it ended. Glyph positions count from the
 * start of their own line.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/ui/font.h"

namespace marchland::ui {
namespace {

constexpr std::string_view OPENING_TAG = "<color=";
constexpr std::string_view CLOSING_TAG = "</color>";
constexpr std::size_t LONGEST_TAG = std::string_view("<color=#RRGGBBAA>").size();
constexpr char32_t ELLIPSIS = U'…';

char32_t TakeCharacter(std::string_view& text) {
    const auto first = static_cast<unsigned char>(text.front());
    if (first >= 0x80) return TakeCodePoint(text);
    text.remove_prefix(1);
    return first;
}

/// Chinese may break before any character but a closing mark.
bool MayBeginLine(char32_t character) {
    constexpr std::u32string_view CLOSING_MARKS = U"，。、；：？！）》」』";
    return character >= 0x2E80 && CLOSING_MARKS.find(character) == std::u32string_view::npos;
}

// Start, Middle and End count as 0, 1 and 2 halves: a spare room of 10 gives 0, 5 and 10.
float Aligned(Align align, float spareRoom) { return spareRoom * static_cast<float>(align) / 2; }

}  // namespace

void TextLayout::Set(std::string_view text, const TextStyle& style, float width, Medium medium) {
    _typeface = &Service<Font>().At(medium, style.fontSize, style.bold);
    _overflow = style.overflow;
    _room = width - 2 * style.padding.x;
    _pen = 0;
    _breakAt = 0;
    _placed.clear();
    _lines.clear();
    _colors.clear();
    _openColors.clear();
    for (std::size_t count = 0; !text.empty() && count < MAX_CHARACTERS; ++count) {
        // A '<' that opens no valid tag falls through and is shown like other characters.
        if (text.front() == '<' && !style.plain && TakeTag(text)) continue;
        const char32_t character = TakeCharacter(text);
        if (character == '\n' && !style.plain) {
            EndLine();
        } else if (const Glyph& glyph = _typeface->GlyphOf(std::max(character, U' ')); _overflow == Overflow::Wrap) {
            AppendWrapping(character, glyph);
        } else {
            Append(glyph);
        }
    }
    // Closes the last line even for an empty text, so Size() has at least one line to take its
    // maximum from.
    EndLine();
}

bool TextLayout::TakeTag(std::string_view& text) {
    if (text.starts_with(CLOSING_TAG) && !_openColors.empty()) {
        _openColors.pop_back();
        text.remove_prefix(CLOSING_TAG.size());
        return true;
    }
    const std::size_t end = text.substr(0, LONGEST_TAG).find('>');
    if (!text.starts_with(OPENING_TAG) || end == std::string_view::npos) return false;
    // In an opening tag with the colour #F00 the '>' is at 11, so the four characters from 7 on
    // are parsed and 12 bytes are taken off.
    const std::optional<Color> color = ParseColor(text.substr(OPENING_TAG.size(), end - OPENING_TAG.size()));
    if (!color) return false;
    // The colour stays in `_colors` after its tag closes, because placed glyphs refer to it by
    // index.
    _openColors.push_back(static_cast<int>(_colors.size()));
    _colors.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

inline void TextLayout::Append(const Glyph& glyph) {
    _placed.push_back({&glyph, _pen, _openColors.empty() ? -1 : _openColors.back()});
    _pen += glyph.advance;
}

void TextLayout::AppendWrapping(char32_t character, const Glyph& glyph) {
    // Marked before the check for room, so this character can itself move down; a space is marked
    // after it is placed, so it stays at the end of the old line.
    if (MayBeginLine(character)) _breakAt = _placed.size();
    if (character != ' ' && _pen + glyph.advance > _room && _placed.size() > LineStart()) {
        // With room 50 and glyphs 10 wide, "abc def" overflows at 'e': the break is at 4, so 'd'
        // moves to 0, 'e' follows at 10 and the line is 30 wide, without its textureless space. A
        // word with no break in this line is split before the current character.
        const std::size_t next = _breakAt > LineStart() ? _breakAt : _placed.size();
        const float taken = OffsetOf(next);
        const Placed& last = _placed[next - 1];
        _lines.push_back({next, last.glyph->place.texture ? taken : last.x});
        for (std::size_t i = next; i < _placed.size(); ++i) _placed[i].x -= taken;
        _pen -= taken;
    }
    Append(glyph);
    if (character == ' ') _breakAt = _placed.size();
}

void TextLayout::EndLine() {
    if (_overflow == Overflow::Ellipsis && _pen > _room) CutLine();
    _lines.push_back({_placed.size(), std::exchange(_pen, 0)});
}

void TextLayout::CutLine() {
    const Glyph& ellipsis = _typeface->GlyphOf(ELLIPSIS);
    // Room 50 and six glyphs of 10 leave four and an ellipsis of 10. In a room too narrow for
    // that, the ellipsis alone remains.
    while (_placed.size() > LineStart() && _pen + ellipsis.advance > _room) {
        _pen = _placed.back().x;
        _placed.pop_back();
    }
    Append(ellipsis);
}

Vector2 TextLayout::Size() const {
    return {std::ranges::max(_lines, {}, &Line::width).width, _typeface->LineHeight() * _lines.size()};
}

float TextLayout::OffsetOf(std::size_t character) const {
    if (character < _placed.size()) return _placed[character].x;
    return _placed.empty() ? 0 : _placed.back().x + _placed.back().glyph->advance;
}

std::size_t TextLayout::GapAt(float offset) const {
    // Positions rise along a single line, so a binary search works; with glyphs 10 wide, 14 lies
    // before the middle of the second and gives gap 1.
    const auto isPassed = [&](const Placed& placed) { return placed.x + placed.glyph->advance / 2 < offset; };
    return std::ranges::partition_point(_placed, isPassed) - _placed.begin();
}

void TextLayout::Paint(Canvas& canvas, const Brush& brush, Rect area, const TextStyle& style) const {
    area = {area.x + style.padding.x, area.y + style.padding.y, area.width - 2 * style.padding.x,
            area.height - 2 * style.padding.y};
    if (style.shadow.a > 0) {
        PaintGlyphs(canvas, brush, {area.x, area.y + 1, area.width, area.height}, style, style.shadow, true);
    }
    PaintGlyphs(canvas, brush, area, style, style.color.In(brush.states), false);
}

void TextLayout::PaintGlyphs(Canvas& canvas, const Brush& brush, Rect area, const TextStyle& style, Color color,
                             bool asShadow) const {
    const PackedColor usual = Pack(color, brush.alpha);
    const float lineHeight = _typeface->LineHeight();
    float baseline =
        area.y + Aligned(style.verticalAlign, area.height - lineHeight * _lines.size()) + _typeface->Baseline();
    Brush lineBrush = brush;
    std::size_t next = 0;
    for (const Line& line : _lines) {
        const Vector2 start(area.x + Aligned(style.align, area.width - line.width), baseline);
        // Snapped once per line, which leaves the spacing between its glyphs as it was laid out.
        lineBrush.origin = canvas.Snap(brush.origin + start);
        for (; next < line.end; ++next) {
            const Placed& placed = _placed[next];
            const GlyphAtlas::Place& place = placed.glyph->place;
            if (!place.texture) continue;
            Rect glyphArea = placed.glyph->area;
            glyphArea.x += placed.x;
            const PackedColor tint = placed.color < 0 || asShadow ? usual : Pack(_colors[placed.color], brush.alpha);
            canvas.DrawImage(lineBrush, glyphArea, *place.texture, place.topLeft, place.bottomRight, tint);
        }
        baseline += lineHeight;
    }
}

}  // namespace marchland::ui
