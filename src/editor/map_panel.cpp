/*
 * Fills the panel's two labels from the current map and passes the map's size on to the editor
 * manager.
 */
#include "editor/map_panel.h"

#include "editor/editor_manager.h"
#include "editor/gen_cfg_util.h"

namespace marchland::editor {

void MapPanel::OnBuilt() {
    Bind(nameTxt, "nameTxt");
    Bind(sizeTxt, "sizeTxt");
}

void MapPanel::UpdateInfo() {
    const GenCfgUtil& maps = GenCfgUtil::Instance();
    // Comes first, as an unusable current map ends here in an Error.
    const SceneInfo& info = maps.CurrentInfo();
    nameTxt->SetText(LabelOf(maps.sceneMapId.value(), info));
    sizeTxt->SetText(info.size + "*" + info.size);
    EditorManager::Instance().SetSize(ParseMapSize(info.size).value());
}

}  // namespace marchland::editor
