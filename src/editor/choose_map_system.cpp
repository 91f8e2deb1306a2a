#include "editor/choose_map_system.h"

#include "editor/add_map_system.h"
#include "editor/editor_manager.h"
#include "editor/editor_start.h"
#include "editor/gen_cfg_util.h"
#include "platform/base/error.h"

namespace marchland::editor {

void ChooseMapSystem::OnBuilt() {
    FillScreen();
    Bind(comboBox, "comboBox");
    Bind(addBtn, "addBtn");
    Bind(openBtn, "openBtn");
    // The box itself scrolls its list to the selected map, and marks it, when it is touched.
    comboBox->changed.Add([this] { GenCfgUtil::Instance().Choose(comboBox->SelectedIndex()); });
    UpdateComboBox();
    addBtn->clicked.Add([this](const ui::TouchEvent&) { ShowAddPanel(); });
    openBtn->clicked.Add([this](const ui::TouchEvent&) { OpenMap(); });
}

void ChooseMapSystem::UpdateComboBox() {
    const GenCfgUtil& maps = GenCfgUtil::Instance();
    comboBox->SetVisible(!maps.sceneMapIdCfg.empty());
    if (maps.sceneMapIdCfg.empty()) return;
    comboBox->SetItems(maps.itemList, maps.valueList);
    comboBox->SetSelectedIndex(maps.sceneMapChooseIdx);
}

void ChooseMapSystem::ShowAddPanel() {
    const Handle<AddMapSystem> panel = CreateItem<AddMapSystem>("AddMapSystem");
    panel->Centre();
    panel->Show();
    Hide();
}

void ChooseMapSystem::OpenMap() {
    if (GenCfgUtil::Instance().sceneMapId.value_or("").empty()) {
        return EditorManager::Instance().showKey("请先新增场景");
    }
    try {
        EditorStart::InScene().updateScene();
        Hide();
    } catch (const Error& error) {
        EditorManager::Instance().Report(error.what());
    }
}

}  // namespace marchland::editor
