/*
 * Registers the UI package that BindItem() and CreateItem() draw on, and puts panels on the stage.
 */
#include "editor/editor_package.h"

#include "editor/shipped_files.h"
#include "platform/device/screen.h"
#include "platform/ui/stage.h"

namespace marchland::editor {

void AddEditorPackage() {
    auto& packages = Service<ui::Packages>();
    if (packages.AddFromProject("Assets/MapEditor/UI/MapEditor")) return;
    packages.AddFromBytes(EditorFile("MapEditor_fui.bytes").value(), PACKAGE, {});
}

void Panel::Show() {
    // A panel that already has a parent stays where it is, so showing it twice does not add it
    // twice.
    if (!Parent()) Service<ui::Stage>().Root().AddChild(*this);
}

void Panel::Centre() {
    const Screen& screen = Service<Screen>();
    SetPosition({screen.width / 2, screen.height / 2});
}

}  // namespace marchland::editor
