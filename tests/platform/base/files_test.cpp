#include "platform/base/files.h"

#include <filesystem>

#include <sys/stat.h>

#include "support/engine_test.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
namespace fs = std::filesystem;

TEST(Files, ReplacingLeavesNoDraftBehindWhetherOrNotItWorks) {
    const TempFolder folder;
    ReplaceFile(folder / "saves/slot", "a long first version");
    ReplaceFile(folder / "saves/slot", "b\0c"s);
    MakeFolders(folder / "saves/taken");
    EXPECT_THAT(FailureOf([&] { ReplaceFile(folder / "saves/taken", "x"); }), HasSubstr("saves/taken"));

    EXPECT_EQ(ReadFile(folder / "saves/slot"), "b\0c"s);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "saves"), {}), 2);
}

TEST(Files, OnlyFilesAreRead) {
    const TempFolder folder;
    const std::string file = folder.Write("file", "x");
    mkfifo((folder / "pipe").c_str(), 0600);
    for (const std::string& path : {folder / "missing", folder.Path(), folder / "pipe", file + "\0.png"s}) {
        EXPECT_FALSE(IsFile(path)) << path;
        EXPECT_THAT(FailureOf([&] { ReadFile(path); }), HasSubstr(folder.Path()));
    }
    EXPECT_THAT(ReadFile("/proc/self/status"), HasSubstr("Pid:"));
}

TEST(Files, ANameFromOutsideCannotLeaveItsFolder) {
    const TempFolder temp;
    const std::string root = temp / "root";
    MakeFolders(root + "/real");
    MakeFolders(temp / "root2");
    fs::create_symlink("real", root + "/inner");
    fs::create_symlink("../root2", root + "/outer");
    fs::create_symlink("../nothing", root + "/dangling");

    for (const std::string& name :
         {"../x"s, "a/../../x"s, "..\\x"s, "/etc/x"s, "\\x"s, "C:\\x"s, "outer/x"s, "dangling"s, "a\0b"s}) {
        EXPECT_EQ(JoinInside(root, name), std::nullopt) << name;
    }
    const std::pair<const char*, const char*> allowed[] = {
        {"a/b", "/a/b"}, {"a\\b", "/a/b"}, {"./a/../..b", "/..b"}, {"inner/x", "/inner/x"}, {"outer/../x", "/x"}};
    for (const auto& [name, joined] : allowed) EXPECT_EQ(JoinInside(root, name), root + joined);
}

}  // namespace
}  // namespace marchland
