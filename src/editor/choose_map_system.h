#pragma once

#include "editor/editor_package.h"
#include "platform/ui/combo_box.h"

namespace marchland::editor {

/// The first screen: picks a map and opens it, or leads to the panel that adds one.
class ChooseMapSystem final : public Panel {
public:
    /// Shows the scene list as it is now.
    void UpdateComboBox();

    Handle<ui::ComboBox> comboBox;
    Handle<ui::Button> addBtn;
    Handle<ui::Button> openBtn;

private:
    void OnBuilt() override;
    void ShowAddPanel();
    void OpenMap();
};

}  // namespace marchland::editor
