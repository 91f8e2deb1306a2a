/*
 * Holds a text with its style and lays it out anew in the shared TextLayout each time it is
 * measured or painted.
 */
#include "platform/ui/label.h"

#include "platform/base/service.h"
#include "platform/ui/text_layout.h"

namespace marchland::ui {

void Label::SetText(std::string_view text) {
    // The same text again causes neither a repaint nor a call of OnTextSet.
    if (text == _text) return;
    _text = text;
    Invalidate();
    OnTextSet();
}

Vector2 Label::TextSize() const {
    TextLayout& layout = Service<TextLayout>();
    TextStyle uncut = _style;
    // With an ellipsis the layout would measure the text already cut, and not the room that it
    // needs.
    if (uncut.overflow == Overflow::Ellipsis) uncut.overflow = Overflow::Show;
    layout.Set(_text, uncut, Size().x, Medium::Screen);
    return layout.Size() + _style.padding * 2.0f;
}

TextStyle& Label::EditStyle() {
    Invalidate();
    return _style;
}

void Label::PaintContent(Canvas& canvas, const Brush& brush) const {
    if (_text.empty()) return;
    TextLayout& layout = Service<TextLayout>();
    layout.Set(_text, _style, Size().x, canvas.GetMedium());
    layout.Paint(canvas, brush, {0, 0, Size().x, Size().y}, _style);
}

}  // namespace marchland::ui
