#pragma once

#include <cstdlib>
#include <filesystem>

#include "editor/camera_ray.h"
#include "editor/editor_manager.h"
#include "editor/editor_scene.h"
#include "editor/piao_zi_cell.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "platform/graphics/camera.h"
#include "platform/ui/button.h"
#include "support/current_folder.h"
#include "support/ui_test.h"

namespace marchland::editor {

inline const std::string CONFIG = "Assets/MapEditor/Config/";
inline constexpr Vector2 SCREEN_CENTRE{640, 360};

/// The editor on an empty project, which is the current folder, with a version-control client that only records.
class EditorTest : public EngineTest {
protected:
    EditorTest() {
        Service<Application>().platform = RuntimePlatform::WindowsEditor;
        Service<Application>().projectDataPath = project + "/Assets";
        SetClient("");
        setenv("PATH", (folder / "bin:" + _path).c_str(), 1);
    }
    ~EditorTest() override { setenv("PATH", _path.c_str(), 1); }

    /// The client adds a line with its arguments to a file, and then runs these shell commands.
    void SetClient(std::string_view commands) const {
        const std::string script = fmt::format("#!/bin/sh\nIFS='|'\necho \"$*\" >>'{}'\n{}", folder / "runs", commands);
        std::filesystem::permissions(folder.Write("bin/TortoiseProc.exe", script), std::filesystem::perms::owner_all);
    }
    /// The lines of that file, once there are so many.
    std::vector<std::string> Commits(std::size_t count) {
        std::vector<std::string> runs;
        RunUntil([&] {
            const std::string text = IsFile(folder / "runs") ? ReadFile(folder / "runs") : "";
            const std::vector<std::string_view> lines = Split(text, '\n');
            runs.assign(lines.begin(), lines.end() - 1);
            return runs.size() >= count;
        });
        return runs;
    }

    void Start() {
        ASSERT_TRUE(EnterEditorScene());
        openButton = CentreOf(Control("openBtn"));
    }
    /// Starts, opens the map 2001 and shows the editor panel.
    void OpenMap(int side = 200) {
        folder.Write(CONFIG + "SceneMapIdCfg.json", fmt::format(R"({{"2001": ["desert", "{}"]}})", side));
        Service<Preferences>().SetText("SceneMapId", "2001");
        Start();
        Click("openBtn");
        Click("doBtn");
    }

    /// The widget on the screen that has the name, or the button whose title ends so; else none.
    static ui::Widget* Find(std::string_view name, ui::Widget& within = Service<ui::Stage>().Root()) {
        if (!within.IsShown()) return nullptr;
        const auto* button = dynamic_cast<ui::Button*>(&within);
        if (within.name == name || (button && !button->toggles && button->Title().ends_with(name))) return &within;
        const auto* container = dynamic_cast<ui::Container*>(&within);
        for (std::size_t i = 0; container && i < container->Children().size(); ++i) {
            if (ui::Widget* found = Find(name, *container->Children()[i])) return found;
        }
        return nullptr;
    }
    static ui::Widget& Control(std::string_view name) {
        ui::Widget* found = Find(name);
        if (!found) Fail("nothing on the screen is called \"{}\"", name);
        return *found;
    }
    static void Click(std::string_view name) { ClickOn(Control(name)); }
    /// Replaces an input's text, as the user would.
    static void Enter(std::string_view name, const std::string& text) {
        Click(name);
        PressKey(Key::SelectAll);
        text.empty() ? PressKey(Key::Delete) : TypeText(text);
    }
    static void GoTo(const std::string& x, const std::string& z) {
        Enter("xInput", x);
        Enter("zInput", z);
        Click("btn");
    }
    static void Fill(const std::array<std::string, 4>& bounds) {
        for (std::size_t i = 0; i < bounds.size(); ++i) Enter(fmt::format("posInput{}", i + 1), bounds[i]);
        Click("creat4Btn");
    }
    void RightButton(TouchPhase phase, Vector2 point) {
        Service<Input>().FeedRightButton(phase, ui::FlipY(point));
        RunFrames();
    }
    void PaintAt(float x, float z) {
        RightButton(TouchPhase::Began, OnScreen(x, z));
        RightButton(TouchPhase::Ended, OnScreen(x, z));
    }

    static Vector2 OnScreen(float x, float z) { return ui::FlipY(Camera::Main()->WorldToScreenPoint({x, 0, z})); }
    static std::string TextOf(std::string_view name) { return dynamic_cast<ui::Label&>(Control(name)).Text(); }
    static EditorManager& Editor() { return EditorManager::Instance(); }
    static std::string Toast() { return Editor().item ? Editor().item->title->Text() : ""; }

    const std::string project = std::filesystem::canonical(folder.Path());
    /// Where the chooser has, or had, its button.
    Vector2 openButton;

private:
    const std::string _path = std::getenv("PATH");
    CurrentFolder _inProject{project};
};

}  // namespace marchland::editor
