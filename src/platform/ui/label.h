#pragma once

#include <string_view>

#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace marchland::ui {

/// Text of one or more lines, in which <color=#RRGGBB>...</color> colours a part. Invalid bytes show as U+FFFD.
class Label : public Widget {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    /// The room that the text takes at the label's width, padding included.
    Vector2 TextSize() const;

    const TextStyle& Style() const { return _style; }
    /// The same, to be changed now.
    TextStyle& EditStyle();

protected:
    void PaintContent(Canvas& canvas, const Brush& brush) const override;
    virtual void OnTextSet() {}

private:
    std::string _text;
    TextStyle _style;
};

}  // namespace marchland::ui
