/*
 * Drives the built editor from outside, through a virtual display or a recorded input file, and
 * judges it by its files, output and exit status. The coordinates of the controls come from the
 * fixture's own editor, so in the window tests both must get the same clicks to stay in step. The
 * tests cover a session from new map to reload, kills in the middle of a save, the sample project,
 * and start-ups that fail.
 */
#include <thread>

#include "editor/data/layer_files.h"
#include "editor/editor_test.h"
#include "platform/graphics/image.h"
#include "support/locations.h"
#include "support/virtual_display.h"

namespace marchland::editor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

/// Runs the built program on the project "real". The fixture's own editor is given the same clicks, so that it can
/// tell where the controls are.
class EditCommand : public EditorTest {
protected:
    EditCommand() { MakeFolders("real"); }

    // The fixed words go in front, so the caller's options follow them and may give one again, as
    // the sample project's test does with `--data`.
    static Command Edit(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"edit", "real", "--data", "data", "--fixed-step", "0.1"});
        return Marchland(options);
    }

    const std::string config = "real/" + CONFIG;
};

// Works the program in a real window. Launch comes first, and SaveAndQuit ends the process, after
// which Launch may be called again.
class EditInAWindow : public EditCommand {
protected:
    void Press(std::string_view name) const {
        // Looked up before either click, because a click may change what the fixture's editor
        // shows.
        const Vector2 point = CentreOf(Control(name));
        display.Click(point.x, point.y);
        ClickAt(point);
    }
    void Write(std::string_view name, const std::string& text) const {
        Press(name);
        display.Type(text);
        TypeText(text);
    }
    // Button 3 is the right one in X. The fixture's editor is not told, as painting does not
    // matter for finding controls.
    void PaintAtCentre() const { display.Click(640, 360, 3); }
    void Launch() {
        program.emplace(display.On(Edit()));
        // The window is looked for after this output, when the program is known to have got that
        // far.
        program->WaitForOutput("cam====");
        display.FindWindow();
    }
    void SaveAndQuit() {
        Press("buildBtn3");
        // Closing before the three lines are out could cut the save short.
        program->WaitForOutput("Gen Config success!\nGen Config success!\nGen Config success!");
        display.Close();
        const Outcome outcome = program->Wait();
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
    }

    // Declared before the program, so that it is destroyed after it and the window does not lose
    // its display first.
    VirtualDisplay display;
    std::optional<Process> program;
};

// Two sessions: the first paints and saves, and the second has to produce the exported files again
// from what was saved, since `out` is emptied in between.
TEST_F(EditInAWindow, AMapIsAddedPaintedSavedAndFoundAgain) {
    if (!Emulator().empty()) GTEST_SKIP() << "too many pixels for an emulator";
    // Every commit hangs for as long as the test lasts.
    SetClient(fmt::format("while [ -d '{}' ]; do sleep 1; done", project));
    MakeFolders("out");
    folder.Write(config + "config.txt", "out");
    Start();
    Launch();
    Press("addBtn");
    Write("idTxt", "2001");
    Write("sizeTxt", "200");
    Write("remarksTxt", "desert");
    for (const char* button : {"sureBtn", "openBtn", "doBtn"}) Press(button);
    Write("xInput", "50.5");
    Write("zInput", "60.5");
    Press("btn");

    // 158 pixels pan by 2.82 units, along x and against z. The erasing brush keeps the move and the release apart.
    display.MoveTo(640, 360);
    display.Xdotool({"mousedown", "1", "mousemove_relative", "--", "-158", "0", "click", "3", "mouseup", "1"});
    Press("Mark");
    PaintAtCentre();
    Write("posInput1", "48");
    Write("posInput2", "49");
    Write("posInput3", "62");
    Write("posInput4", "62");
    Press("creat4Btn");
    Press("Regions");
    Press("btn1");
    Write("input1", "3");
    PaintAtCentre();
    // Zoomed in, a point well to the side is still on the cell in the middle.
    Press("LT");
    Write("jscxId", "7");
    PaintAtCentre();
    // Button 4 is a turn of the wheel, which zooms in. The next click, 200 pixels left of the
    // centre, would add a second entry to `cfgMapLT` if the zoom had failed.
    display.Xdotool({"click", "4", "click", "3"});
    display.Click(440, 360, 3);
    SaveAndQuit();

    EXPECT_THAT(Commits(5), testing::Contains(HasSubstr("|/path:" + project + "/out|")));
    const MapLayers saved = LoadLayers(config, "2001", 200);
    // A key is x * 10000 + z, and the entries come in the order of painting. The view starts at
    // 50.5, 60.5, and the pan of 2.82 is about 2 on each axis, which gives cell 52, 58. The form
    // then adds x 48 to 49 at z 62.
    EXPECT_THAT(saved.cfgMap.Entries(), ElementsAre(testing::Key(520058), testing::Key(480062), testing::Key(490062)));
    // A region spans 4 by 4 cells: 52 / 4 is 13, and 58 / 4 rounds down to 14. The 3 is what was
    // typed into `input1`.
    EXPECT_THAT(saved.bigCfgMap.Entries(), ElementsAre(Pair(130014, "3,0,0,0")));
    EXPECT_THAT(saved.cfgMapLT.Entries(), ElementsAre(Pair(520058, 7)));

    RemoveFolder("out");
    MakeFolders("out");
    Launch();
    for (const Vector2& point : {openButton, CentreOf(Control("doBtn"))}) display.Click(point.x, point.y);
    Click("Blocked");
    SaveAndQuit();
    EXPECT_EQ(LoadLayers(config, "2001", 200).cfgMapLT.Entries(), saved.cfgMapLT.Entries());
    // Lua itself loads the exported modules, which shows that they are valid there. Its lists
    // count from 1, so `[1]` is the first of the four region values.
    EXPECT_EQ(OutputOf({{"lua5.4", "-e", R"(print(require("out.MapNotPlace_2001Cfg")[490062],
                                                  require("out.MapDivide_2001Cfg")[130014][1]))"}}),
              "1\t3\n");
}

// Kills the program at several moments of a save. A file must then hold its old or its new text,
// and nothing in between.
TEST_F(EditCommand, KilledDuringASaveItLeavesEachFileWhole) {
    constexpr int SIDE = 300;
    NumberLayer layer;
    // Both ends of the range count, so this fills 300 * 300 = 90000 cells, which makes the save
    // long enough to hit.
    CellRange{{}, {SIDE - 1, SIDE - 1}}.ForEach([&](Cell cell) { layer.Set(cell.Key(), 1); });
    const std::string saved = FormatLayer(layer);
    // The same numbers without line breaks: the program can load it, yet it differs from the new
    // text in length, so the two can be told apart.
    const std::string old = ReplaceAll(saved, "\r\n", "");
    const std::string files[] = {config + "sceneObj_2001Cfg.json", config + "Lt_2001Cfg.json"};

    OpenMap(SIDE);
    folder.Write(config + "SceneMapIdCfg.json", ReadFile(CONFIG + "SceneMapIdCfg.json"));
    folder.Write("data/preferences.json", R"({"SceneMapId": "2001"})");
    std::string clicks;
    int frame = 0;
    // The down and the up of a click get a frame each, so the three clicks take frames 1 to 6.
    for (const Vector2& point : {openButton, CentreOf(Control("doBtn")), CentreOf(Control("buildBtn3"))}) {
        for (const char* phase : {"down", "up"}) {
            clicks += fmt::format("{} {} 0 {} {}\n", ++frame, phase, point.x, point.y);
        }
    }
    const Command edit = Edit({"--headless", "--input", folder.Write("clicks", clicks)});

    for (const int microseconds : {0, 500, 4000, 15000}) {
        for (const std::string& file : files) folder.Write(file, old);
        // Taken after the old files are written, because writing them may itself touch the
        // folder's time.
        const auto untouched = std::filesystem::last_write_time(config);
        Process program(edit);
        const auto saveBegan = [&] {
            // A new or renamed file changes the folder's time, while writing in place changes the
            // size of the first file. Either one shows that the save is under way.
            return std::filesystem::last_write_time(config) != untouched || FileSize(files[0]) != std::ssize(old);
        };
        while (!saveBegan()) ASSERT_TRUE(program.IsRunning()) << program.Errors();
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        program.Kill();
        for (const std::string& file : files) {
            const std::string found = ReadFile(file);
            // A failure prints the size in place of the very long text.
            EXPECT_TRUE(found == old || found == saved) << file << " has " << found.size() << " bytes";
        }
    }
}

TEST_F(EditCommand, TheSampleProjectOpensWithItsScenery) {
    std::filesystem::copy(SourcePath("sample/editor-project"), "real", std::filesystem::copy_options::recursive);
    OutputOf(
        {{"python3", "-B", SourcePath("sample/generators/editor_scenery.py"), "real/Assets/MapEditor/Scenery.ab"}});
    OpenMap();
    // Pressed in frame 1 and released in frame 2, which leaves the last of the 3 frames to show
    // the opened map.
    const std::string click = fmt::format("1 down 0 {0} {1}\n2 up 0 {0} {1}", openButton.x, openButton.y);
    const Outcome outcome = RunProgram(Edit({"--data", "real/Data", "--headless", "--frames", "3", "--input",
                                             folder.Write("clicks", click), "--screenshot", "frame.png"}));
    EXPECT_EQ(outcome.errors, "");
    const Color sea = Image::Decode(ReadFile("frame.png")).Pixel(640, 50);
    // A margin between blue and red, not an exact colour, so that small changes in shading do not
    // matter.
    EXPECT_GT(sea.b, sea.r + 0.3f);
}

TEST_F(EditCommand, AMissingProjectOrABrokenPackageEndsIt) {
    folder.Write("real/Assets/MapEditor/UI/MapEditor_fui.bytes", "<package");
    // Pairs the project path with what the error must name. The broken package lies in `real`, so
    // the first case fails for want of a folder alone.
    for (const auto& [path, fault] : {std::pair("nowhere", "nowhere"), {"real", "MapEditor_fui.bytes"}}) {
        const Outcome outcome = RunProgram(Marchland({"edit", path, "--data", "data", "--headless"}));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr(fault));
    }
}

}  // namespace
}  // namespace marchland::editor
