#pragma once

#include <string_view>

#include "platform/ui/widget.h"

namespace marchland::ui {

/// Text of one or more lines, in which <color=#RRGGBB>...</color> colours a part. Invalid bytes show as U+FFFD.
class Label : public Widget {
public:
    const std::string& Text() const;
    void SetText(std::string_view text);
};

}  // namespace marchland::ui
