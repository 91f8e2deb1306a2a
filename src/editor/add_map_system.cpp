#include "editor/add_map_system.h"

#include "editor/choose_map_system.h"
#include "editor/editor_manager.h"
#include "editor/editor_start.h"
#include "editor/gen_cfg_util.h"
#include "platform/base/error.h"

namespace marchland::editor {

void AddMapSystem::OnBuilt() {
    FillScreen();
    BindInput(idTxt, "idTxt", idStr);
    BindInput(sizeTxt, "sizeTxt", sizeStr);
    BindInput(remarksTxt, "remarksTxt", remarksStr);
    Bind(sureBtn, "sureBtn");
    Bind(cancelBtn, "cancelBtn");
    sureBtn->clicked.Add([this](const ui::TouchEvent&) { Confirm(); });
    cancelBtn->clicked.Add([this](const ui::TouchEvent&) { ReturnToChooser(); });
}

void AddMapSystem::BindInput(Handle<ui::TextInput>& input, std::string_view child, std::string& copy) {
    Bind(input, child);
    input->changed.Add([&input, &copy] { copy = input->Text(); });
}

void AddMapSystem::Confirm() {
    EditorManager& editor = EditorManager::Instance();
    if (!IsSceneId(idStr)) return editor.showKey("请先输入场景id");
    if (!ParseMapSize(sizeStr)) return editor.showKey("请先输入场景大小");
    if (remarksStr.empty()) return;

    GenCfgUtil& maps = GenCfgUtil::Instance();
    const std::string message = maps.sceneMapIdCfg.contains(idStr) ? "已有场景id：" + idStr + "，大小和备注已覆盖"
                                                                   : "新增场景id：" + idStr + "成功";
    try {
        maps.AddNewSceneMapInfo(idStr, sizeStr, remarksStr);
    } catch (const Error& error) {
        return editor.Report(error.what());
    }
    ReturnToChooser();
    editor.showKey(message);
}

void AddMapSystem::ReturnToChooser() {
    ChooseMapSystem& chooser = *EditorStart::InScene().ChooseMapSystem;
    chooser.UpdateComboBox();
    chooser.Show();
    Hide();
}

}  // namespace marchland::editor
