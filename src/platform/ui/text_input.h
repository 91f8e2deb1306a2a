#pragma once

#include "platform/ui/label.h"

namespace marchland::ui {

/// A line of text that the user edits after touching it.
class TextInput final : public Label {
public:
    /// When the user changed the text; SetText() does not count.
    Event<> changed;
};

}  // namespace marchland::ui
