#include "editor/editor_scene.h"

#include "editor/camera_ray.h"
#include "editor/choose_map_system.h"
#include "editor/data/config_files.h"
#include "editor/editor_manager.h"
#include "editor/editor_start.h"
#include "editor/shipped_files.h"
#include "platform/assets/bundle.h"
#include "platform/assets/scene_load.h"
#include "platform/device/application.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics.h"
#include "platform/scene/engine.h"
#include "platform/scene/type_table.h"
#include "platform/ui/stage.h"

namespace marchland::editor {
namespace {

constexpr const char* SCENERY_BUNDLE = "Scenery.ab";
constexpr const char* SCENERY_TEMPLATE = "container.template";

void RegisterEditorTypes() {
    RegisterGraphicsTypes();
    ui::RegisterUiTypes();
    RegisterType<CameraRay, EditorStart>();
}

/// The second camera is stacked on the main one and alone sees the raised layer, so that nothing hides what is on it.
void ShareOutLayers() {
    Service<Layers>().Define(CELL_LAYER);
    const LayerMask raised = LayerBit(Service<Layers>().Define(RAISED_LAYER));
    Camera& main = *Camera::Main();
    main.cullingMask = ~(raised | LayerBit(Layers::UI));
    main.stack.front()->cullingMask = raised;
}

SceneObject* CopyScenery(std::string_view bundleBytes) {
    Object* asset = Bundle::FromBytes(SCENERY_BUNDLE, std::string(bundleBytes))->LoadAsset(SCENERY_TEMPLATE);
    const auto* original = dynamic_cast<const SceneObject*>(asset);
    if (!original) Fail("it holds no template \"{}\"", SCENERY_TEMPLATE);
    SceneObject& container = SceneObject::Copy(*original);
    container.name = "container";
    return &container;
}

/// A map can be painted without its scenery, so a fault here is only reported.
void AddScenery() {
    try {
        ReadIfPresent(fmt::format("{}/MapEditor/{}", Service<Application>().projectDataPath, SCENERY_BUNDLE),
                      CopyScenery);
    } catch (const Error& error) {
        EditorManager::Instance().Report(error.what());
    }
}

/// With painted cells unsaved, the window has to be closed a second time.
void GuardUnsavedWork() {
    Service<Application>().mayClose = [warnedAt = std::int64_t{0}]() mutable {
        EditorManager& editor = EditorManager::Instance();
        if (std::exchange(warnedAt, editor.changeCount) == editor.changeCount || !editor.HasUnsavedChanges()) {
            return true;
        }
        editor.showKey("尚未保存 The map is not saved. Close again to leave without saving");
        return false;
    };
}

}  // namespace

bool EnterEditorScene() {
    RegisterEditorTypes();
    LoadSceneDocument("MapEditor", EditorFile("MapEditor.scene").value());
    ShareOutLayers();
    Engine::Current().RunStarts();
    if (!EditorStart::InScene().ChooseMapSystem) return false;
    AddScenery();
    GuardUnsavedWork();
    return true;
}

}  // namespace marchland::editor
