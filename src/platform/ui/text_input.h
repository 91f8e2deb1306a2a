#pragma once

#include "platform/ui/label.h"

namespace marchland {
enum class Key;
}

namespace marchland::ui {

enum class Medium;
class TextLayout;

/// A line of text that the user edits after touching it. Enter and Escape end the editing, and Tab goes on to the next
/// input. It shows tags as they are typed, and always begins at the left.
class TextInput final : public Label {
public:
    TextInput();

    /// Shown faintly while there is no text.
    const std::string& Prompt() const { return _prompt; }
    void SetPrompt(std::string prompt);

    /// When the user changed the text; SetText() does not count.
    Event<> changed;
    /// When the user pressed Enter.
    Event<> submitted;

private:
    void PaintContent(Canvas& canvas, const Brush& brush) const override;
    void OnTextSet() override;
    void OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnFocusChanged(bool focused) override;
    void OnFocusedFrame(float seconds) override;
    void OnKeystroke(const Keystroke& keystroke) override;
    void Teardown() override;

    void PressKey(Key key);
    void FocusNext();
    /// Puts the text in the place of the selection, as the user's doing.
    void Type(std::string_view typed);
    void Select(std::size_t anchor, std::size_t caret);
    std::size_t CharacterCount() const;
    std::size_t GapAt(Vector2 globalPoint) const;
    const TextLayout& LayOut(std::string_view text, Medium medium) const;
    bool IsCaretLit() const;

    std::string _prompt;
    /// In characters. The selection lies between the two.
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    /// How far the text is moved to the left to keep the caret in sight.
    float _scroll = 0;
    float _blinkTime = 0;
};

}  // namespace marchland::ui
