#pragma once

#include "platform/scene/component.h"

namespace marchland::editor {

class ChooseMapSystem;
class MapPanel;
class PosPanel;

/// Starts the editor with its chooser, and opens the chosen map. It lies on the scene object "EditorStart".
class EditorStart final : public Component {
public:
    static void Describe(TypeTable<EditorStart>& type);
    /// An Error when the scene has none.
    static EditorStart& InScene();

    /// Adds the UI package, and binds the items that are used before a map is open.
    static void InitPackageExtension();
    /// Reads the scene list and shows the chooser, unless there already is one.
    void ShowChoosePanel();
    /// Opens the current map. When its entry or one of its files cannot be used it is an Error and nothing is opened,
    /// so that no save can write over the file.
    void updateScene();

    Handle<editor::ChooseMapSystem> ChooseMapSystem;
    /// These two are none until a map is open.
    Handle<editor::PosPanel> PosPanel;
    Handle<editor::MapPanel> MapPanel;

    Handle<SceneObject> quad;
    Handle<SceneObject> UIPanel;

private:
    void OnStart() override;
    void ShowMapPanels();
};

}  // namespace marchland::editor
