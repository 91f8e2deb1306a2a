/*
 * Checks file replacement, reading and the joining of outside names on real temporary folders. A
 * FileDraft takes the bytes and Commit puts them under the final name, while ReplaceFile does both
 * in one call. Forked children play the other processes: one is killed in the middle of a write,
 * the other is held by pipes with its draft open, so that an abandoned draft can be told from one
 * still in use.
 */
#include "platform/base/files.h"

#include <csignal>
#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/engine_test.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
namespace fs = std::filesystem;

TEST(Files, ReplacingLeavesNoDraftBehindWhetherOrNotItWorks) {
    const TempFolder folder;
    ReplaceFile(folder / "saves/slot", "a long first version");
    // Shorter than the first version and with a zero byte inside, so neither an old tail nor a
    // text cut at the zero would pass. The s suffix keeps all three bytes.
    ReplaceFile(folder / "saves/slot", "b\0c"s);
    // A folder already standing under the target's name makes the replacement fail.
    MakeFolders(folder / "saves/taken");
    EXPECT_THAT(FailureOf([&] { ReplaceFile(folder / "saves/taken", "x"); }), HasSubstr("saves/taken"));

    EXPECT_EQ(ReadFile(folder / "saves/slot"), "b\0c"s);
    // The two entries are the file "slot" and the folder "taken"; a draft left by the failed call
    // would be a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "saves"), {}), 2);
}

/// The names in the folder.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

/// Begins to write the file in a process that is killed before it is done.
void KilledWhileWriting(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        FileDraft draft(path);
        draft.Write(std::string(1 << 20, 'x'));
        // SIGKILL cannot be caught, so the draft's destructor never runs and what was written
        // stays on the disk.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(Files, WhatAKilledWriteLeftGoesWithTheNextWriteInItsFolder) {
    const TempFolder folder;
    // The next write goes once to the same name and once to another, so the cleaning may not
    // depend on the name being written.
    const struct { std::string killed, next; } cases[] = {{"a.ab", "a.ab"}, {"a.ab", "b.ab"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A folder that this process has not written in, as after a restart.
        const std::string cache = folder / fmt::format("cache{}", i);
        folder.Write(fmt::format("cache{}/.kept", i), "not a draft");
        KilledWhileWriting(cache + "/" + cases[i].killed);
        // Shows that the killed child left something beside ".kept". Without this the listing
        // below could pass with nothing cleaned.
        ASSERT_GT(Listing(cache).size(), 1u);
        ReplaceFile(cache + "/" + cases[i].next, "new");
        EXPECT_EQ(Listing(cache), (std::set<std::string>{".kept", cases[i].next})) << i;
        EXPECT_EQ(ReadFile(cache + "/" + cases[i].next), "new");
    }
}

TEST(Files, ADraftThatAnotherProcessIsWritingIsLeftAlone) {
    const TempFolder folder;
    // `begun` carries a byte from the child to this process and `finish` one back. The order is
    // fixed by them: the child writes its draft, this process replaces its own file, and only then
    // does the child commit.
    int begun[2], finish[2];
    ASSERT_EQ(pipe(begun), 0);
    ASSERT_EQ(pipe(finish), 0);
    char signal = 0;
    const pid_t child = fork();
    if (child == 0) {
        // Stays 1 unless Commit returns, so a draft that was taken away shows in the exit status.
        int status = 1;
        try {
            FileDraft draft(folder / "theirs.png");
            draft.Write("their picture");
            if (write(begun[1], "b", 1) == 1 && read(finish[0], &signal, 1) == 1) {
                draft.Commit();
                status = 0;
            }
        } catch (const Error&) {
        }
        // Ends the child here, without the exit handlers it copied from the test program and
        // without running the rest of the test a second time.
        _exit(status);
    }
    ASSERT_EQ(read(begun[0], &signal, 1), 1);
    // This process's first write into the folder, as when pictures are taken side by side.
    ReplaceFile(folder / "ours.png", "our picture");
    ASSERT_EQ(write(finish[1], "f", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    for (const int end : {begun[0], begun[1], finish[0], finish[1]}) close(end);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(folder / "theirs.png"), "their picture");
    EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"ours.png", "theirs.png"}));
}

TEST(Files, TwoWritersOfOneFileAtOnceEachHaveTheirOwnDraft) {
    const TempFolder folder;
    FileDraft first(folder / "slot");
    FileDraft second(folder / "slot");
    first.Write("first");
    second.Write("second");
    // Committed in the opposite order to their opening: the last commit decides the content, and
    // the first draft must outlive the second's commit.
    second.Commit();
    EXPECT_EQ(ReadFile(folder / "slot"), "second");
    first.Commit();
    EXPECT_EQ(ReadFile(folder / "slot"), "first");
    EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{"slot"});
}

TEST(Files, OnlyFilesAreRead) {
    const TempFolder folder;
    const std::string file = folder.Write("file", "x");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so ReadFile has
    // to refuse it without waiting.
    mkfifo((folder / "pipe").c_str(), 0600);
    // The last path holds a zero byte after the name of a real file. A system call would stop at
    // the zero and find that file.
    for (const std::string& path : {folder / "missing", folder.Path(), folder / "pipe", file + "\0.png"s}) {
        EXPECT_FALSE(IsFile(path)) << path;
        EXPECT_THAT(FailureOf([&] { ReadFile(path); }), HasSubstr(folder.Path()));
    }
    // Files under /proc report a size of zero, so the content has to be read to its end and not by
    // the reported size.
    EXPECT_THAT(ReadFile("/proc/self/status"), HasSubstr("Pid:"));
}

TEST(Files, ANameFromOutsideCannotLeaveItsFolder) {
    const TempFolder temp;
    const std::string root = temp / "root";
    MakeFolders(root + "/real");
    // Begins with the same letters as "root", so a plain comparison of prefixes would take it for
    // a folder inside.
    MakeFolders(temp / "root2");
    fs::create_symlink("real", root + "/inner");
    fs::create_symlink("../root2", root + "/outer");
    fs::create_symlink("../nothing", root + "/dangling");

    for (const std::string& name :
         {"../x"s, "a/../../x"s, "..\\x"s, "/etc/x"s, "\\x"s, "C:\\x"s, "outer/x"s, "dangling"s, "a\0b"s}) {
        EXPECT_EQ(JoinInside(root, name), std::nullopt) << name;
    }
    // Names are worked out as text before links matter: in "outer/../x" the first two parts cancel
    // and leave "/x", where following the link would end beside the root. "..b" is an ordinary
    // name, and "inner" stays as written in the result.
    const std::pair<const char*, const char*> allowed[] = {
        {"a/b", "/a/b"}, {"a\\b", "/a/b"}, {"./a/../..b", "/..b"}, {"inner/x", "/inner/x"}, {"outer/../x", "/x"}};
    for (const auto& [name, joined] : allowed) EXPECT_EQ(JoinInside(root, name), root + joined);
}

}  // namespace
}  // namespace marchland
