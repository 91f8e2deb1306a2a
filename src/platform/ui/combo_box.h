#pragma once

#include "platform/ui/container.h"

namespace marchland::ui {

/// Shows one of several labels, and on a touch a drop-down to choose from.
class ComboBox final : public Container {
public:
    void SetItems(std::vector<std::string> labels, std::vector<std::string> values);
    /// Counted from 0; -1 for none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    /// Its child "list" is a List, already filled when the box's `touchBegan` is heard.
    Container& DropDown();

    /// When the user picked an item; SetSelectedIndex() does not count.
    Event<> changed;
};

}  // namespace marchland::ui
