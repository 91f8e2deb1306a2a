/*
 * Tests how FileUtil derives its root folders, finds a file along the search path and reads it
 * from a folder or from inside a package archive. Install() sets up the host and the package path
 * that Initialize() works from; SetSearchPath() then decides where names are looked up. Lookups
 * are remembered, misses included, so a test that changes files or paths has to clear that cache
 * before it sees the change.
 */
#include "core/files/file_util.h"

#include <filesystem>

#include "core/files/protection.h"
#include "core/services/global_vars.h"
#include "core/services/sdk_api.h"
#include "platform/device/application.h"
#include "platform/device/desktop_activity.h"
#include "support/engine_test.h"
#include "support/package_archive.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FileUtilTest : public EngineTest {
protected:
    // The 7 is the install version that ends up in the writable folder's name. Initialize() comes
    // last because it takes its roots from the host, the data path and the SDK set up before it.
    void Install(const std::string& package) {
        const auto activity = std::make_shared<DesktopActivity>(package, DesktopActivity::Answers{7});
        Service<Host>().Attach(activity);
        Service<Application>().packageDataPath = activity->DataPath();
        SDKApi::Instance().Initialize();
        files.Initialize();
    }

    FileUtil& files = FileUtil::Instance();
};

TEST_F(FileUtilTest, TheRootsFollowTheInstallVersionAndThePlatform) {
    folder.Write("assets/main.lua", "");
    Install(folder / "assets");
    EXPECT_EQ(files.GetWritablePath(), folder / "new_version_7/");
    EXPECT_EQ(files.GetNativePath(), folder / "assets");
    EXPECT_FALSE(GlobalVars::Instance().IS_SMALL);

    folder.Write("assets/res/splitEx.aa", "");
    Install(ZipAssets(folder));
    EXPECT_EQ(files.GetNativePath(), "jar:file://" + folder / "game.apk!/assets");

    for (const int desktop : {0, 2, 7}) {
        Service<Application>().platform = RuntimePlatform(desktop);
        files.Initialize();
        EXPECT_EQ(files.GetNativePath(), std::filesystem::current_path().string() + "/../ZiveVod");
    }
    // Five calls to Initialize() give five lines. The last three report a full package, yet the
    // flag set by the second is still on, so Initialize() does not turn it off again.
    EXPECT_TRUE(GlobalVars::Instance().IS_SMALL);
    const char* full = "isFull~~~~~~~~~~~~~~~";
    EXPECT_THAT(console.Lines(LogType::Info), ElementsAre(full, "isSmall~~~~~~~~~~~~~~~", full, full, full));
}

TEST_F(FileUtilTest, HitsAndMissesStayUntilTheCacheIsCleared) {
    folder.Write("B/map", "");
    folder.Write("B/video/intro", "");
    // Records a miss for "video/intro" before any search path could find it. SetSearchPath() does
    // not forget it, which the check after ClearCachePath("map") relies on.
    EXPECT_EQ(files.GetVideoPath("intro"), "");
    files.SetSearchPath({folder / "A\\", folder / "B/"});
    EXPECT_EQ(files.GetFullPath("map"), folder / "B/map");

    folder.Write("A/map", "");
    EXPECT_EQ(files.GetFullPath("map"), folder / "B/map");
    // Forgets one name. "map" is now found in A, whose trailing backslash was taken as a slash,
    // while the miss for "video/intro" stays until everything is cleared.
    files.ClearCachePath("map");
    EXPECT_EQ(files.GetFullPath("map"), folder / "A/map");
    EXPECT_FALSE(files.IsFileExist("video/intro", false));
    files.ClearCachePath();
    EXPECT_EQ(files.GetVideoPath("intro"), folder / "B/video/intro");
}

TEST_F(FileUtilTest, AFolderAndAnArchiveReadAlike) {
    const std::string source = "return 'a module of thirty bytes'";
    const std::string stored = ToggleXorLayer(source);
    folder.Write("assets/src/ui/main/view.lua", stored);
    for (const std::string& package : {folder / "assets", ZipAssets(folder)}) {
        SCOPED_TRACE(package);
        Install(package);
        // Paths found in the folder would otherwise still be used in the round that reads the
        // archive.
        files.ClearCachePath();
        files.SetSearchPath({files.GetWritablePath(), files.GetNativePath() + "/src/..//src/"});

        EXPECT_EQ(files.GetLuaBytes("ui.main.view"), source);
        // Dots become slashes and ".lua" is added, so this asks for "ui/main.lua"; the folder
        // "ui/main" does not count.
        EXPECT_EQ(files.GetLuaBytes("ui.main"), std::nullopt);
        // With true as second argument the bytes come as stored, with the XOR layer still on. That
        // layer keeps the length, so the file's size equals the source's.
        EXPECT_EQ(files.GetBytesByFullPath(files.GetFullPath("ui/main/view.lua"), true), stored);
        EXPECT_EQ(files.GetBytesByFullPath(files.GetNativePath() + "/src/"), std::nullopt);
        EXPECT_EQ(files.GetFileSize("ui/main/view.lua"), source.size());
        EXPECT_THAT(FailureOf([&] { files.GetFileSize("gone"); }), HasSubstr("\"gone\""));
        EXPECT_TRUE(files.IsFileInNative("src/ui/main/view.lua"));
        EXPECT_FALSE(files.IsFileInNative("src/ui"));
        EXPECT_FALSE(files.IsFileInNative("../game.apk"));

        // In this mode the layer is left on.
        FileUtil::isLocalTest() = 2;
        EXPECT_EQ(files.GetLuaBytes("ui.main.view"), stored);
    }
}

TEST_F(FileUtilTest, PlainFileOperationsNameWhatFails) {
    const std::string notes = folder / "a/b/notes";
    // Deleting in a folder that does not exist is an error; once the folder exists, deleting a
    // missing file is not.
    EXPECT_THAT(FailureOf([&] { files.DeleteFile(notes); }), HasSubstr(notes));
    files.CreateDirectory(folder / "a/b");
    files.DeleteFile(notes);
    EXPECT_THAT(FailureOf([&] { files.ReadAllText(notes); }), HasSubstr(notes));
    // The text starts with a UTF-8 byte order mark, which ReadAllText() drops.
    files.AppendAllText(notes, "\xEF\xBB\xBF城");
    files.AppendAllText(notes, "门");
    EXPECT_EQ(files.ReadAllText(notes), "城门");

    EXPECT_EQ(files.ReadAllBytes(folder.Write("secret", AddCipherLayer("gold"))), "gold");
    // Fourteen bytes are padded to 16, and with 16 bytes in front and 4 for the length the file
    // has 36; 28 cut it inside the enciphered part.
    const std::string cut = folder.Write("cut", AddCipherLayer("much more gold").substr(0, 28));
    EXPECT_THAT(FailureOf([&] { files.ReadAllBytes(cut); }), HasSubstr(cut));
    EXPECT_THAT(FailureOf([&] { files.IsFileExist("jar:file:///a.apk!/assets/x", true); }), HasSubstr("host"));
}

}  // namespace
}  // namespace marchland
