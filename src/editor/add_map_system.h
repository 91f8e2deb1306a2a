#pragma once

#include "editor/editor_package.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input.h"

namespace marchland::editor {

/// Asks for a map's id, size and remarks, adds it to the scene list and returns to the chooser.
class AddMapSystem final : public Panel {
public:
    Handle<ui::TextInput> idTxt;
    Handle<ui::TextInput> sizeTxt;
    Handle<ui::TextInput> remarksTxt;
    Handle<ui::Button> sureBtn;
    Handle<ui::Button> cancelBtn;

    /// What the inputs hold.
    std::string idStr;
    std::string sizeStr;
    std::string remarksStr;

private:
    void OnBuilt() override;
    void BindInput(Handle<ui::TextInput>& input, std::string_view child, std::string& copy);
    void Confirm();
    void ReturnToChooser();
};

}  // namespace marchland::editor
