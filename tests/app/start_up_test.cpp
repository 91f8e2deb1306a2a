/*
 * Runs the player program as a separate process on small packages and checks what it prints, what
 * it reports as errors and which status it exits with. A test first writes scripts and data into a
 * scratch folder, then starts the program through Play or, where the arguments or environment must
 * differ, through a Command of its own. The package and data folders carry over from one run to
 * the next within a test, so the order of writes and runs matters.
 */
#include "app/play_test.h"
#include "platform/base/files.h"
#include "support/package_archive.h"

namespace marchland {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using StartUp = PlayTest;

// Plays one and the same tree as a folder and as a zip and expects identical output, so neither
// form may resolve names differently.
TEST_F(StartUp, AProtectedPackageRunsAlikeFromAFolderAndFromAZip) {
    // The first search path puts the writable folder before the package, so an updated module wins
    // over the installed one. The second replaces the first and leaves only res as a root.
    Script("src/main.lua", R"(
        local files = FileUtil.Instance
        files:SetSearchPath({files:GetWritablePath() .. "src/", files:GetNativePath() .. "/src/"})
        print(require("realm.name"), require("patched"), INSTALL_VERSION, FileUtil.isLocalTest, GlobalVars.IS_SMALL)
        print(files:GetWritablePath() == App.persistentDataPath .. "/new_version_12/", files:GetFileSize("realm/name.lua"))
        files:SetSearchPath({files:GetNativePath() .. "/res/"})
        print(files:GetFileSize("cfg.txt"))
        App.Quit(7))");
    // The expected size of 15 counts UTF-8 bytes of the plain text: 9 for return, the space and
    // the quotes, and 6 for the two characters.
    Script("src/realm/name.lua", "return '边境'");
    Script("src/old/realm/name.lua", "return 'a namesake under no search root'");
    Script("src/patched.lua", "return 'installed'");
    folder.Write("data/new_version_12/src/patched.lua", ToggleXorLayer("return 'updated'"));
    folder.Write("assets/res/splitEx.aa", "");
    folder.Write("assets/res/cfg.txt", "found");
    // Ten bytes long, so a lookup that strayed here would print 10 where the file under res gives
    // 5.
    folder.Write("assets/cfg.txt", "a namesake");

    // The zip is built once, as the loop begins, so every asset has to be written before this
    // line.
    for (const std::string& form : {folder / "assets", ZipAssets(folder)}) {
        package = form;
        const Outcome outcome = Play({"--install-version", "12"});
        EXPECT_THAT(Printed(outcome), ElementsAre("边境\tupdated\t12\t0\ttrue", "true\t15", "5")) << form;
        EXPECT_THAT(outcome.errors, IsEmpty());
        EXPECT_EQ(outcome.status, 7);
    }
}

// Leaves out --data, so the data folder has to follow from XDG_DATA_HOME, and passes a relative
// package path that is resolved against the command's folder.
TEST_F(StartUp, TheDeviceReportComesFirstAndDataGoesToTheUsersFolder) {
    folder.Write("assets/main.lua", "print(App.persistentDataPath)");
    Command command = Marchland({"play", "assets", "--local-test", "--headless", "--frames", "1"});
    command.folder = folder.Path();
    command.environment["XDG_DATA_HOME"] = folder / "share";
    const Outcome outcome = RunProgram(command);

    // The pieces are views into outcome.output, which must stay unchanged while they are in use.
    const std::vector<std::string_view> lines = Split(outcome.output, '\n');
    // 44 lines of output and the empty piece after the last line break. The assertion ends the
    // test here if there are fewer, before the fixed indexes below are used.
    ASSERT_EQ(lines.size(), 45) << outcome.output << outcome.errors;
    EXPECT_EQ(lines[0], "support gpu instancing = True");
    EXPECT_EQ(lines[18], "processorCount = " + std::string(Trim(OutputOf({{"getconf", "_NPROCESSORS_ONLN"}}))));
    EXPECT_THAT(std::vector(lines.begin() + 40, lines.end()),
                ElementsAre("unsupportedIdentifier = n/a", "isFull~~~~~~~~~~~~~~~",
                            "Main.lua path : " + folder / "assets/main.lua", folder / "share/marchland", ""));
    EXPECT_THAT(ReadFile(folder / "share/marchland/preferences.json"), HasSubstr("\"InstallVersion\": 1"));
    EXPECT_EQ(outcome.status, 0);
}

// Each step removes the cause of the failure before it, so the next run gets further: no package,
// then no main script, then a fault in the script. The last step swaps in a file that is no
// archive.
TEST_F(StartUp, AFailureSaysWhereAndEndsWithStatus1) {
    const auto expectFailure = [this](const testing::Matcher<std::string>& message) {
        const Outcome outcome = Play();
        EXPECT_THAT(outcome.errors, message);
        EXPECT_EQ(outcome.status, 1);
    };
    expectFailure(HasSubstr("no package \"" + package));
    MakeFolders(package);
    // The message has to name both places searched, the data folder and the package.
    expectFailure(AllOf(HasSubstr(folder / "data/new_version_1//src/main.lua"), HasSubstr(package + "/main.lua")));
    Script("main.lua", "local gold\n\nprint(gold + 1)");
    expectFailure(AllOf(HasSubstr(":3:"), HasSubstr("gold")));
    package = folder.Write("broken.apk", "no archive");
    expectFailure(HasSubstr("broken.apk"));
}

// The script registers its callback before it fails, so the callback can still hear a message.
// Only "quit" is printed: the low-memory event of frame 1 does not reach it, and the traceback
// hook prints nothing.
TEST_F(StartUp, AfterAFailureCountedFramesGoOnWithoutTheLaterSteps) {
    Script("main.lua", R"(
        function __G__TRACKBACK__() print("hooked") end
        SDKApi.Instance:RegSDKCallback(function(event)
            print(event)
            if event == "quit" then App.Quit(0) end
        end)
        error("too early"))");
    const std::string input =
        folder.Write("input", "1 low-memory\n1 message SetScrollVal x\n3 message OnSDKCallback quit");
    // Two frames end before the message of frame 3, so the failure decides the status. With three
    // frames the callback gets to App.Quit(0), and the status becomes 0.
    EXPECT_EQ(Play({"--input", input, "--frames", "2"}).status, 1);
    const Outcome outcome = Play({"--input", input, "--frames", "3"});
    EXPECT_THAT(Printed(outcome), ElementsAre("quit"));
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(StartUp, NothingIsLoadedForDrawingUntilSomethingDraws) {
    // The callback reads the process's own memory map, where a loaded library would appear by its
    // path. The event comes in frame 3, so the check is made after earlier frames have run.
    Script("main.lua", R"(
        SDKApi.Instance:RegSDKCallback(function()
            print(SceneObject.Find("Camera").transform.childCount, io.open("/proc/self/maps"):read("a"):find("libEGL"))
        end))");
    const Outcome outcome = Play({"--frames", "3", "--input", folder.Write("input", "3 low-memory")});
    EXPECT_THAT(Printed(outcome), ElementsAre("4\tnil"));
}

TEST_F(StartUp, WithNoDisplayTheErrorSaysWhatToDo) {
    Script("main.lua", "App.Quit(0)");
    Command command = Marchland({"play", package, "--data", folder / "data"});
    command.environment = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
    const Outcome outcome = RunProgram(command);
    EXPECT_THAT(outcome.errors, HasSubstr("--headless"));
    EXPECT_EQ(outcome.status, 1);
}

// The first element of each case is the option that the message must name. Status 2 keeps a wrong
// command line apart from status 1, a failure during the run.
TEST_F(StartUp, ABadCommandLineIsStatus2AndNamesTheOption) {
    const std::vector<std::string> cases[] = {
        {"--size", "0x10"},           {"--size", "640"},       {"--size", "99999x9"},
        {"--frames", "-1"},           {"--fixed-step", "nan"}, {"--fixed-step", "0"},
        {"--install-version", "1.5"}, {"--platform"},          {"--colour"}};
    for (const std::vector<std::string>& options : cases) {
        const Outcome outcome = Play(options);
        EXPECT_THAT(outcome.errors, HasSubstr(options[0]));
        EXPECT_EQ(outcome.status, 2) << options[0];
    }
    EXPECT_EQ(RunProgram(Marchland({})).status, 2);
    EXPECT_EQ(RunProgram(Marchland({"play", "--help"})).status, 0);
}

}  // namespace
}  // namespace marchland
