#pragma once

#include "editor/editor_package.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input.h"

namespace marchland::editor {

class CameraRay;
class EditorModule;

/// Shows where the view is, jumps to typed coordinates, and opens and closes the editor panel.
class PosPanel final : public Panel {
public:
    /// Shows the middle of the view, and moves the windows there.
    void updatePos();
    /// Jumps to the typed point; does nothing unless both coordinates are numbers.
    void btnClick();
    /// Shows the editor panel, or hides it.
    void doBtnnClick();
    /// Typing alone does not move the view.
    void xInputChangded() {}

    Handle<ui::TextInput> xInput;
    Handle<ui::TextInput> zInput;
    Handle<ui::Label> xTxt;
    Handle<ui::Label> zTxt;
    Handle<ui::Button> btn;
    Handle<ui::Button> doBtn;
    Handle<CameraRay> ray;
    /// None until it is first shown.
    Handle<EditorModule> doPanel;

private:
    void OnBuilt() override;
};

}  // namespace marchland::editor
