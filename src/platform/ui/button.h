#pragma once

#include "platform/ui/container.h"

namespace marchland::ui {

/// A push button, or a toggle, which a click selects and deselects before `clicked` is heard.
class Button : public Container {
public:
    void SetTitle(std::string_view title);
    bool IsSelected() const;
    void SetSelected(bool selected);
};

}  // namespace marchland::ui
