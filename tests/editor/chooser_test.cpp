/*
 * Plays through the editor's chooser as a user would: adding maps, picking one and opening it,
 * with usable and unusable files on disk. Input goes through real clicks and typing, and results
 * are read from the widgets, the toast, the files and the recorded commits. The project folder is
 * the current folder, so the relative paths here lead into it.
 */
#include "editor/editor_test.h"
#include "editor/shipped_files.h"
#include "platform/scene/scene.h"
#include "platform/ui/combo_box.h"
#include "support/bundle_files.h"

namespace marchland::editor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string LIST = CONFIG + "SceneMapIdCfg.json";

class Chooser : public EditorTest {
protected:
    // Nothing is checked here, because on bad input the panel stays open and a test can simply
    // confirm again.
    static void Confirm(const std::string& id, const std::string& size, const std::string& remarks) {
        Enter("idTxt", id);
        Enter("sizeTxt", size);
        Enter("remarksTxt", remarks);
        Click("sureBtn");
    }
    static ui::ComboBox& Box() { return dynamic_cast<ui::ComboBox&>(Control("comboBox")); }
    // A failure has to reach both places: exactly one error in the console, and the toast that the
    // user sees.
    void ExpectReported(const std::string& text) {
        EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr(text)));
        EXPECT_THAT(Toast(), HasSubstr(text));
    }
};

TEST_F(Chooser, AMapIsAddedCommittedOverwrittenAndOpened) {
    Start();
    // Without a map there is no box to choose from, and the refused click on openBtn must not
    // create the config folder either.
    EXPECT_FALSE(Find("comboBox"));
    Click("openBtn");
    EXPECT_EQ(Toast(), "请先新增场景");
    EXPECT_FALSE(IsFolder(CONFIG));

    Click("addBtn");
    Confirm("2001", "12", "sea");
    EXPECT_EQ(Toast(), "新增场景id：2001成功");
    // The recording client joins its arguments with a bar, so this one line holds four of them.
    // The commit covers the whole config folder.
    EXPECT_THAT(Commits(1), ElementsAre("/command:commit|/path:" + project +
                                        "/Assets/MapEditor/Config|/logmsg:上传场景地图id选择配置|/closeonend:2"));
    Click("addBtn");
    Confirm("3001", "5", "hill");
    Click("addBtn");
    Confirm("2001", "13", "desert");
    EXPECT_EQ(Toast(), "已有场景id：2001，大小和备注已覆盖");
    // 3001 comes first although it was added second, since the box lists higher ids first.
    // Overwriting 2001 adds no second row.
    EXPECT_THAT(Box().Labels(), ElementsAre("3001(hill)", "2001(desert)"));
    EXPECT_EQ(Box().Value(), "2001");
    EXPECT_EQ(Service<Preferences>().GetText("SceneMapId"), "2001");

    Click("openBtn");
    EXPECT_FALSE(Find("openBtn"));
    EXPECT_EQ(TextOf("nameTxt") + TextOf("sizeTxt"), "2001(desert)13*13");
    EXPECT_EQ(Editor().BIG_MAX_NUM, 4);
    // Four seconds of frames are enough for the toast to go away.
    RunFrames(40, 0.1f);
    EXPECT_EQ(Toast(), "");
}

TEST_F(Chooser, TheAddPanelStaysUntilItsInputsAreUsable) {
    // An id is made of digits alone, and a size is a whole number from 1 to 10000. The id is
    // checked first, so the row with both inputs empty asks for the id.
    const struct {
        const char *id, *size, *toast;
    } cases[] = {{"", "", "请先输入场景id"},      {"-1", "9", "请先输入场景id"},    {"+1", "9", "请先输入场景id"},
                 {"../1", "9", "请先输入场景id"}, {"1 ", "9", "请先输入场景id"},    {"1", "", "请先输入场景大小"},
                 {"1", "0", "请先输入场景大小"},  {"1", "9.5", "请先输入场景大小"}, {"1", "10001", "请先输入场景大小"}};
    Start();
    Click("addBtn");
    // The id and the largest size are fine here, but empty remarks keep the map from being added,
    // and no toast says so. This goes first, while no other toast is showing.
    Confirm("1", "10000", "");
    EXPECT_EQ(Toast(), "");
    for (const auto& each : cases) {
        Confirm(each.id, each.size, "x");
        EXPECT_EQ(Toast(), each.toast) << each.id << " " << each.size;
    }
    Click("cancelBtn");
    EXPECT_TRUE(Find("openBtn"));
    EXPECT_FALSE(IsFile(LIST));
}

TEST_F(Chooser, AnUnusableSceneListIsNeverWrittenOver) {
    folder.Write(LIST, "<<<<<<< mine");
    Start();
    ExpectReported(LIST);
    Click("addBtn");
    Confirm("1", "9", "x");
    ExpectReported(LIST);
    EXPECT_EQ(ReadFile(LIST), "<<<<<<< mine");

    folder.Write(LIST, R"({"5": ["mended", "9"]})");
    // The panel still holds the typed values, so one click tries again. The list is read anew from
    // disk, which is why the mended row 5 is kept beside the new one.
    Click("sureBtn");
    EXPECT_THAT(Box().Labels(), ElementsAre("5(mended)", "1(x)"));
}

TEST_F(Chooser, AMapThatCannotBeStoredIsNotAdded) {
    // A plain file takes the place of the config folder, so the list cannot be written.
    folder.Write("Assets/MapEditor/Config", "in the way");
    Start();
    Click("addBtn");
    Confirm("1", "9", "x");
    ExpectReported(LIST);
    Click("cancelBtn");
    EXPECT_FALSE(Find("comboBox"));
}

TEST_F(Chooser, AMapThatCannotBeUsedStaysClosed) {
    // Map 1 has a size that is no number. Map 2 has a good size, but its layer file breaks off in
    // the middle.
    folder.Write(LIST, R"({"1": ["wide", "many"], "2": ["torn", "9"]})");
    folder.Write(CONFIG + "sceneBigObj_2Cfg.json", R"({"1": "1,)");
    // The remembered choice names a map that the list lacks.
    Service<Preferences>().SetText("SceneMapId", "77");
    Start();
    Click("openBtn");
    ExpectReported("no map 77");
    for (const auto& [row, fault] : {std::pair("1(wide)", "many"), {"2(torn)", "sceneBigObj_2Cfg.json"}}) {
        Click("comboBox");
        Click(row);
        Click("openBtn");
        ExpectReported(fault);
        EXPECT_FALSE(Find("doBtn"));
    }
    // The last choice is remembered even though opening it failed.
    EXPECT_EQ(Service<Preferences>().GetText("SceneMapId"), "2");
}

TEST_F(Chooser, AProjectBringsItsOwnPackageAndScenery) {
    // The changed button title tells the project's package from the one shipped with the editor.
    folder.Write("Assets/MapEditor/UI/MapEditor_fui.bytes",
                 ReplaceAll(EditorFile("MapEditor_fui.bytes").value(), "Save, export and commit", "Keep it"));
    // The objects all start inactive. Opening map 2001 brings out those whose names end in its id
    // and leaves the one for 2002 hidden.
    WriteBundle("Assets/MapEditor", "Scenery.ab", {{"container.template", R"({"type": "Template", "object":
        {"name": "container", "children": [{"name": "80yuansu_2001", "active": false},
            {"name": "Mountain_2001", "active": false}, {"name": "Mountain_2002", "active": false}]}})"}});
    OpenMap();
    EXPECT_TRUE(Find("Keep it"));
    EXPECT_TRUE(Service<Scene>().Find("80yuansu_2001") && Service<Scene>().Find("Mountain_2001"));
    EXPECT_FALSE(Service<Scene>().Find("Mountain_2002"));
}

TEST_F(Chooser, WithoutAConfigFolderNothingIsWritten) {
    Service<Application>().platform = RuntimePlatform::Android;
    Start();
    Click("addBtn");
    Confirm("1", "9", "x");
    // The map just added can still be opened, so it is held in memory even though no file was
    // written.
    for (const char* button : {"openBtn", "doBtn", "buildBtn3"}) Click(button);
    EXPECT_THAT(Toast(), HasSubstr("Not saved"));
    EXPECT_FALSE(IsFolder("Assets"));
}

}  // namespace
}  // namespace marchland::editor
