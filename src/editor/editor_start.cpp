/*
 * Brings the editor up in two stages. OnStart() registers the UI package, reads the scene list and
 * shows the chooser; updateScene() later loads the map that GenCfgUtil holds as current, shows its
 * scenery and panels, and hands its layers to the EditorManager.
 */
#include "editor/editor_start.h"

#include "editor/add_map_system.h"
#include "editor/choose_map_system.h"
#include "editor/data/config_files.h"
#include "editor/data/layer_files.h"
#include "editor/editor_manager.h"
#include "editor/editor_module.h"
#include "editor/gen_cfg_util.h"
#include "editor/map_panel.h"
#include "editor/piao_zi_cell.h"
#include "editor/pos_panel.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "platform/ui/stage.h"

namespace marchland::editor {
namespace {

// CurrentInfo() throws unless the entry's size parses, so the side has a value here. Without a
// config folder the map starts empty at that side.
MapLayers LoadCurrentMap() {
    const GenCfgUtil& maps = GenCfgUtil::Instance();
    const int side = ParseMapSize(maps.CurrentInfo().size).value();
    if (const std::optional<std::string> folder = ConfigFolder()) return LoadLayers(*folder, *maps.sceneMapId, side);
    MapLayers empty;
    empty.SetSize(side);
    return empty;
}

// For the id 7 this activates the children "80yuansu_7" and "Mountain_7". A missing container or
// part is passed over, since a map can be painted without them.
void ShowScenery(const std::string& id) {
    const SceneObject* container = Service<Scene>().Find("container");
    if (!container) return;
    for (const char* prefix : {"80yuansu_", "Mountain_"}) {
        if (const Transform* part = container->GetTransform().Find(prefix + id)) part->GetSceneObject().SetActive(true);
    }
}

}  // namespace

void EditorStart::Describe(TypeTable<EditorStart>& type) {
    type.Name("EditorStart").Field<&EditorStart::quad>("quad").Field<&EditorStart::UIPanel>("UIPanel");
}

EditorStart& EditorStart::InScene() {
    const SceneObject* object = Service<Scene>().Find("EditorStart");
    if (!object) Fail("the editor's scene has no object \"EditorStart\"");
    return object->RequireComponent<EditorStart>();
}

void EditorStart::OnStart() {
    InitPackageExtension();
    ShowChoosePanel();
}

void EditorStart::InitPackageExtension() {
    AddEditorPackage();
    BindItem<editor::ChooseMapSystem>("ChooseMapSystem");
    BindItem<AddMapSystem>("AddMapSystem");
    BindItem<PiaoZiCell>("PiaoZiCell");
}

void EditorStart::ShowChoosePanel() {
    if (ChooseMapSystem) return;
    // The failure is held back so that the chooser still appears when the scene list cannot be
    // read.
    std::optional<Error> failure;
    try {
        GenCfgUtil::Instance().GenSceneMapIdCfg();
    } catch (const Error& error) {
        failure = error;
    }
    ChooseMapSystem = CreateItem<editor::ChooseMapSystem>("ChooseMapSystem");
    ChooseMapSystem->Centre();
    ChooseMapSystem->Show();
    // Only now, or the chooser would cover the toast.
    if (failure) EditorManager::Instance().Report(failure->what());
}

void EditorStart::updateScene() {
    // Loading comes first because it can throw: at this point no scenery, panel or window has been
    // touched yet.
    MapLayers layers = LoadCurrentMap();
    ShowScenery(GenCfgUtil::Instance().sceneMapId.value());
    ShowMapPanels();
    BindItem<EditorModule>("EditorPanel");
    BindItem<PosCell>("PosCell");
    EditorManager::Instance().Open(std::move(layers));
    // Last, so that the camera does not start to follow the mouse if a step above throws.
    EditorManager::Instance().isCheckMouse = true;
}

void EditorStart::ShowMapPanels() {
    // The class is bound before the item is created, so that the new item is built as that class.
    BindItem<editor::PosPanel>("PosPanel");
    PosPanel = CreateItem<editor::PosPanel>("PosPanel");
    PosPanel->SetPosition({ui::ScreenSize().x, PosPanel->Position().y});
    PosPanel->Show();

    BindItem<editor::MapPanel>("MapPanel");
    MapPanel = CreateItem<editor::MapPanel>("MapPanel");
    MapPanel->SetPosition({});
    MapPanel->UpdateInfo();
    MapPanel->Show();
}

}  // namespace marchland::editor
