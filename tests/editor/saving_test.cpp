/*
 * Saves a painted map through the save button and checks the written files, the commits, the
 * messages and the question of unsaved work. A save writes the layers as JSON, exports Lua files
 * to the folders named in config.txt and starts a client for the commits, so the tests break one
 * stage at a time and see what the others still do.
 */
#include "editor/editor_test.h"
#include "support/locations.h"

namespace marchland::editor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class Saving : public EditorTest {
protected:
    // The cell has key 30007, which the saved layer is searched for.
    void PaintOneCell() {
        OpenMap();
        Click("Mark");
        PaintAt(3.5f, 7.5f);
    }
    std::string CommitOf(const std::string& path) const {
        return fmt::format("/command:commit|/path:{}/{}|/logmsg:同步配制到程序|/closeonend:2", project, path);
    }
    // Each call counts as a request to close, so calling it changes the answer of the next.
    static bool MayClose() { return Service<Application>().mayClose(); }
};

TEST_F(Saving, EachFolderIsCommittedWithItsOwnArguments) {
    for (const char* path : {"a/Lua", "b;$(x)", "c/old", "back\\", "q\"/x"}) MakeFolders(path);
    folder.Write(CONFIG + "config.txt", "a/Lua q\"/x a/../b;$(x) c/old back\\");
    PaintOneCell();
    Click("buildBtn3");
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("q\"/x")));
    EXPECT_TRUE(IsFile("q\"/x/MapDivide_2001Cfg.lua"));
    // The path with ".." is committed in its plain form. The folder with a quote gets its file but
    // an error in place of a commit, and c/old gets neither commit nor error.
    EXPECT_THAT(Commits(4),
                UnorderedElementsAre(CommitOf(CONFIG), CommitOf("a/Lua"), CommitOf("b;$(x)"), CommitOf("back\\")));
}

TEST_F(Saving, AClientThatFailsOrIsMissingGetsOneWarning) {
    const auto warnings = [&] { return console.Lines(LogType::Warning); };
    SetClient("exit 3");
    PaintOneCell();
    Click("buildBtn3");
    // The first failure must be in before the program is removed, or it could be reported as
    // missing too.
    RunUntil([&] { return warnings().size() == 1; });
    RemoveFile("bin/TortoiseProc.exe");
    Click("buildBtn3");
    RunUntil([&] { return warnings().size() >= 2; });
    // An emulator learns that a program is missing only from the status that its child ends with.
    const char* missing = Emulator().empty() ? "cannot start TortoiseProc.exe" : "status 127";
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("status 3"), HasSubstr(missing)));
}

TEST_F(Saving, AFailedWriteIsReportedAndCostsNoOtherLayer) {
    folder.Write(CONFIG + "config.txt", ".");
    PaintOneCell();
    // A folder under the file's name makes the write fail. It is made once the map is open, so
    // that loading does not meet it.
    MakeFolders(CONFIG + "sceneObj_2001Cfg.json");
    Click("buildBtn3");
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("sceneObj_2001Cfg.json")));
    EXPECT_THAT(Toast(), HasSubstr("sceneObj_2001Cfg.json"));
    EXPECT_THAT(console.Lines(LogType::Info), testing::Contains("Gen Config success!").Times(2));
    EXPECT_FALSE(IsFile("MapNotPlace_2001Cfg.lua"));
    EXPECT_TRUE(Editor().HasUnsavedChanges());
}

TEST_F(Saving, AFailedExportLeavesTheMapSaved) {
    folder.Write(CONFIG + "config.txt", ". missing");
    PaintOneCell();
    Click("buildBtn3");
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("missing/MapNotPlace_2001Cfg.lua")));
    EXPECT_THAT(ReadFile(CONFIG + "sceneObj_2001Cfg.json"), HasSubstr("30007"));
    EXPECT_THAT(Commits(1), ElementsAre(CommitOf(CONFIG)));
}

TEST_F(Saving, UnsavedWorkTakesASecondRequestToClose) {
    PaintOneCell();
    EXPECT_FALSE(MayClose());
    EXPECT_TRUE(MayClose());
    PaintAt(4.5f, 7.5f);
    EXPECT_FALSE(MayClose());
    PaintAt(5.5f, 7.5f);
    Click("buildBtn3");
    // The cell is painted already, so this stroke changes nothing and the map still counts as
    // saved.
    PaintAt(5.5f, 7.5f);
    EXPECT_TRUE(MayClose());
}

}  // namespace
}  // namespace marchland::editor
