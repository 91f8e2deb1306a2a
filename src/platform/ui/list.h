#pragma once

#include "platform/ui/container.h"

namespace marchland::ui {

/// Its children in a column that scrolls by drag and wheel. Indices count from 0.
class List final : public Container {
public:
    void ScrollToItem(int index);
    /// -1 for none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    Event<int> itemClicked;
};

}  // namespace marchland::ui
