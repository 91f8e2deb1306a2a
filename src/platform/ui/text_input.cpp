/*
 * Edits one line of text through a selection held as two character indices, anchor and caret,
 * which are equal when nothing is selected. Caret moves end in Select(), which also restarts the
 * blinking and scrolls the caret into view. Edits pass through Type(), which replaces the
 * selection and emits `changed` if the text differs. The Selected state, which follows the focus,
 * decides whether a caret shows and whether the line may scroll.
 */
#include "platform/ui/text_input.h"

#include <algorithm>
#include <cmath>

#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/device/input.h"
#include "platform/ui/stage.h"
#include "platform/ui/text_layout.h"

namespace marchland::ui {
namespace {

constexpr float BLINK_PERIOD = 1;
constexpr float PROMPT_ALPHA = 0.4f;
constexpr float CARET_WIDTH = 1;
constexpr Color SELECTION_COLOR{0.25f, 0.5f, 1, 0.45f};

/// The byte at which a character begins.
std::size_t ByteOf(std::string_view text, std::size_t character) {
    std::string_view rest = text;
    for (; character > 0 && !rest.empty(); --character) TakeCodePoint(rest);
    return text.size() - rest.size();
}

/// Valid UTF-8 without control characters.
std::string Printable(std::string_view typed) {
    std::string kept;
    while (!typed.empty()) {
        const char32_t character = TakeCodePoint(typed);
        if (character >= ' ' && character != 0x7F) AppendCodePoint(kept, character);
    }
    return kept;
}

void CollectInputs(Widget& widget, std::vector<TextInput*>& inputs) {
    if (!widget.IsShown() || !widget.IsTouchable()) return;
    if (auto* input = dynamic_cast<TextInput*>(&widget)) inputs.push_back(input);
    if (const auto* container = dynamic_cast<const Container*>(&widget)) {
        for (const Handle<Widget>& child : container->Children()) CollectInputs(*child, inputs);
    }
}

}  // namespace

TextInput::TextInput() {
    // SetState() ignores a widget that is no control, and without the Selected state there would
    // be neither caret nor scrolling.
    BecomeControl();
    // Plain text gives one glyph per character, so a character index is also a glyph index, up to
    // the layout's limit.
    EditStyle().plain = true;
}

void TextInput::SetPrompt(std::string prompt) {
    _prompt = std::move(prompt);
    Invalidate();
}

const TextLayout& TextInput::LayOut(std::string_view text, Medium medium) const {
    TextLayout& layout = Service<TextLayout>();
    TextStyle oneLine = Style();
    // OffsetOf() and GapAt() measure a single line, so the style's wrapping or cutting must not
    // apply.
    oneLine.overflow = Overflow::Show;
    layout.Set(text, oneLine, Size().x, medium);
    return layout;
}

void TextInput::PaintContent(Canvas& canvas, const Brush& brush) const {
    const TextStyle& style = Style();
    Brush inside = brush;
    inside.ClipTo({style.padding.x, 0, Size().x - 2 * style.padding.x, Size().y});
    inside.origin.x -= _scroll;
    const TextLayout& layout = LayOut(Text().empty() ? _prompt : Text(), canvas.GetMedium());

    const float height = layout.Size().y;
    const float top = (Size().y - height) / 2;
    const float caret = style.padding.x + layout.OffsetOf(_caret);
    const float anchor = style.padding.x + layout.OffsetOf(_anchor);
    canvas.FillRect(inside, {std::min(caret, anchor), top, std::abs(caret - anchor), height}, SELECTION_COLOR);
    if (IsCaretLit()) canvas.FillRect(inside, {caret, top, CARET_WIDTH, height}, style.color.In(brush.states));

    if (Text().empty()) inside.alpha *= PROMPT_ALPHA;
    // The area is as wide as the text plus its padding, which leaves no spare room: the line
    // starts at the left whatever the style's alignment, in step with the caret.
    layout.Paint(canvas, inside, {0, 0, layout.Size().x + 2 * style.padding.x, Size().y}, style);
}

bool TextInput::IsCaretLit() const { return IsIn(ControlState::Selected) && _blinkTime < BLINK_PERIOD / 2; }

void TextInput::OnTextSet() {
    const std::size_t end = IsIn(ControlState::Selected) ? CharacterCount() : 0;
    Select(end, end);
}

void TextInput::OnTouchBegan(const TouchEvent& touch) {
    Service<Stage>().SetFocus(this);
    const std::size_t gap = GapAt(touch.position);
    Select(gap, gap);
}

void TextInput::OnTouchMoved(const TouchEvent& touch) {
    if (IsIn(ControlState::Selected)) Select(_anchor, GapAt(touch.position));
}

void TextInput::OnFocusChanged(bool focused) {
    // The state comes first because Select() reads it: on losing the focus it sets the scroll back
    // to 0.
    SetState(ControlState::Selected, focused);
    Select(0, 0);
}

void TextInput::OnFocusedFrame(float seconds) {
    const bool wasLit = IsCaretLit();
    _blinkTime = std::fmod(_blinkTime + seconds, BLINK_PERIOD);
    if (IsCaretLit() != wasLit) Invalidate();
}

void TextInput::OnKeystroke(const Keystroke& keystroke) {
    if (keystroke.text.empty()) return PressKey(keystroke.key);
    // Type() with nothing would delete the selection, so a keystroke of control characters alone
    // is dropped.
    if (const std::string typed = Printable(keystroke.text); !typed.empty()) Type(typed);
}

void TextInput::PressKey(Key key) {
    const std::size_t count = CharacterCount();
    const bool hasSelection = _anchor != _caret;
    // With the caret at 2 of 4 these are 1 and 3; with 1 to 3 selected they are the selection's
    // ends. Subtracting the comparison keeps an unsigned caret of 0 from wrapping.
    const std::size_t before = hasSelection ? std::min(_anchor, _caret) : _caret - (_caret > 0);
    const std::size_t after = hasSelection ? std::max(_anchor, _caret) : std::min(_caret + 1, count);
    switch (key) {
        case Key::Backspace:
        case Key::Delete:
            if (!hasSelection) _anchor = key == Key::Backspace ? before : after;
            return Type({});
        case Key::Left:
            return Select(before, before);
        case Key::Right:
            return Select(after, after);
        case Key::Home:
            return Select(0, 0);
        case Key::End:
            return Select(count, count);
        case Key::SelectAll:
            return Select(0, count);
        case Key::Tab:
            return FocusNext();
        case Key::Enter:
            // The focus goes before the signal, so a listener may focus another input and have it
            // stay there.
            Service<Stage>().SetFocus(nullptr);
            return submitted.Emit();
        case Key::Escape:
            return Service<Stage>().SetFocus(nullptr);
    }
}

void TextInput::FocusNext() {
    Widget* top = this;
    while (top->Parent()) top = top->Parent();
    std::vector<TextInput*> inputs;
    CollectInputs(*top, inputs);
    const auto self = std::ranges::find(inputs, this);
    if (self == inputs.end()) return;
    TextInput& next = self + 1 == inputs.end() ? *inputs.front() : **(self + 1);
    Service<Stage>().SetFocus(&next);
    next.Select(0, next.CharacterCount());
}

void TextInput::Type(std::string_view typed) {
    const std::size_t from = ByteOf(Text(), std::min(_anchor, _caret));
    const std::size_t to = ByteOf(Text(), std::max(_anchor, _caret));
    // Counted before SetText(), and from the end, so that the caret lands behind what was typed:
    // replacing 1 to 3 of "abcd" with "xyz" leaves 1 following, and the caret goes to 5 - 1 = 4.
    const std::size_t following = CharacterCount() - std::max(_anchor, _caret);
    const std::string edited = std::string(Text()).replace(from, to - from, typed);
    const bool differs = edited != Text();
    SetText(edited);
    const std::size_t caret = CharacterCount() - std::min(following, CharacterCount());
    Select(caret, caret);
    if (differs) changed.Emit();
}

void TextInput::Select(std::size_t anchor, std::size_t caret) {
    _anchor = anchor;
    _caret = caret;
    _blinkTime = 0;
    Invalidate();
    if (!IsIn(ControlState::Selected)) {
        _scroll = 0;
        return;
    }
    const TextLayout& layout = LayOut(Text(), Medium::Screen);
    const float room = std::max(Size().x - 2 * Style().padding.x - CARET_WIDTH, 0.0f);
    const float offset = layout.OffsetOf(caret);
    // The inner clamp brings the caret into sight and the outer one leaves no gap after the text's
    // end. With room 99, a text 300 wide and the caret at 150, a scroll of 0 becomes 51, within 0
    // to 201.
    _scroll = Clamp(Clamp(_scroll, offset - room, offset), 0, std::max(layout.Size().x - room, 0.0f));
}

std::size_t TextInput::CharacterCount() const {
    std::size_t count = 0;
    for (std::string_view rest = Text(); !rest.empty(); TakeCodePoint(rest)) ++count;
    return count;
}

std::size_t TextInput::GapAt(Vector2 globalPoint) const {
    // Undoes the shifts of PaintContent(): with padding 4 and scroll 51, a touch at a local x of
    // 10 is 57 into the text.
    const float offset = GlobalToLocal(globalPoint).x - Style().padding.x + _scroll;
    return LayOut(Text(), Medium::Screen).GapAt(offset);
}

void TextInput::Teardown() {
    changed.Clear();
    submitted.Clear();
    Label::Teardown();
}

}  // namespace marchland::ui
