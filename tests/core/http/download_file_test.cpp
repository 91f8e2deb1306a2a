/*
 * Downloads files through CWebRequest from nginx, lighttpd and BusyBox httpd, and from a
 * ScriptedServer that gives prepared answers, then checks the folder, the requests and the
 * callbacks. A download grows under the target's name with ".temp" added, may have a note of its
 * version beside it in ".temp.version", is renamed to ".temp.whole" once complete, and only then
 * takes the target's name. Many tests lay out one of these states by hand and then let Download
 * carry on from it. Download starts a request, runs frames until a callback ends it, and returns
 * that end as text for the test to compare.
 */
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/http/web_request.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/busybox_httpd.h"
#include "support/engine_test.h"
#include "support/lighttpd.h"
#include "support/nginx.h"
#include "support/noise.h"
#include "support/scripted_server.h"

namespace marchland {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Stands for a missing file in what Content returns, so that an expectation can tell it from an
// empty one.
constexpr const char* NO_FILE = "(no file)";

// Runs downloads into the fixture's own folder and records what their callbacks report. The
// callbacks hold `this`, so the records fill up while frames run, not inside the call that starts
// a download.
class DownloadFileTest : public EngineTest {
protected:
    // Only starts the download and adds to the records without clearing them, so a test can start
    // several and compare their ends in order. A success that reports an address other than `url`
    // is recorded as that address, which then fails a comparison with "done".
    void Start(const std::string& url, bool resume) {
        CWebRequest::Instance()->DownloadFile(
            url, folder.Path() + "/", [this](float done, float total) { progress.emplace_back(done, total); },
            [this](const std::string& error) { ends.push_back("failed: " + error); },
            [this, url](const std::string& address) { ends.push_back(address == url ? "done" : address); }, resume);
    }
    /// "done", or "failed: " and the reason.
    std::string Download(const std::string& url, bool resume = true) {
        progress.clear();
        ends.clear();
        Start(url, resume);
        EXPECT_THAT(ends, IsEmpty()) << "called back inside the request";
        RunUntil([&] { return !ends.empty(); });
        // Gives a second callback time to show up, since a download must end exactly once.
        RunFrames(3);
        EXPECT_EQ(ends.size(), 1u);
        return ends.front();
    }
    std::string Content(const std::string& name) const {
        return IsFile(folder / name) ? ReadFile(folder / name) : NO_FILE;
    }

    // The bytes done and the total from each progress callback, oldest first; Download clears them
    // at its start.
    std::vector<std::pair<float, float>> progress;
    std::vector<std::string> ends;
};

/// Under root, for whom permissions do not bite, makes every thread act on files as an ordinary user while it lives,
/// and gives that user the folder. Elsewhere it does nothing.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const std::string& folder) : _wasRoot(geteuid() == 0) {
        if (!_wasRoot) return;
        const passwd* user = getpwnam("nobody");
        if (!user) Fail("the system knows no user \"nobody\"");
        if (chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0) Fail("cannot give away \"{}\"", folder);
        // Root stays the saved user, to come back to.
        if (setresgid(-1, user->pw_gid, -1) != 0) Fail("cannot act as \"nobody\": {}", std::strerror(errno));
        // The group had to change first: once the effective user is no longer root, the process
        // may not take on a foreign group.
        if (setresuid(-1, user->pw_uid, -1) != 0) {
            // Kept because the call that brings the group back may overwrite errno before the
            // message is made.
            const int error = errno;
            setresgid(-1, 0, -1);
            Fail("cannot act as \"nobody\": {}", std::strerror(error));
        }
    }
    // The destructor of a copy would bring root back while the first object still lives.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    ~AsOrdinaryUser() {
        if (!_wasRoot) return;
        // Allowed because only the effective user was changed, so root is still the saved one.
        // Undone in reverse order: the user first, then the group.
        EXPECT_EQ(setresuid(-1, 0, -1), 0);
        EXPECT_EQ(setresgid(-1, 0, -1), 0);
    }

private:
    bool _wasRoot;
};

TEST_F(DownloadFileTest, ResumesOrStartsAfreshAndIsRefusedWhenNothingIsLeft) {
    Nginx nginx;
    const std::string bytes = Noise(1'000'000);
    nginx.root.Write("pack.zip", bytes);

    // With `resume` off, what an earlier download left is thrown away: "stale" must not turn up in
    // the result.
    folder.Write("pack.zip.temp", "stale");
    EXPECT_EQ(Download(nginx.Url("pack.zip"), false), "done");
    EXPECT_TRUE(Content("pack.zip") == bytes);

    // Marked, to show that these bytes are kept and not fetched again.
    folder.Write("pack.zip.temp", std::string(300'000, 'x'));
    EXPECT_EQ(Download(nginx.Url("pack.zip")), "done");
    EXPECT_TRUE(Content("pack.zip") == std::string(300'000, 'x') + bytes.substr(300'000));
    // Only the finished file is in the folder, so the temporary file and anything kept beside it
    // are gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    // Holds the bytes done at the previous report and starts with the 300,000 that were there.
    // Each exchange returns the old value and stores the new one, so every report must add at
    // least one byte and at most 204,800.
    float before = 300'000;
    for (const auto& [done, total] : progress) {
        EXPECT_THAT(done - std::exchange(before, done), AllOf(testing::Gt(0), testing::Le(204800)));
        // The total is the size of the whole file, not of the 700,000 bytes still to come. A float
        // holds whole numbers of this size exactly, so comparing for equality works.
        EXPECT_EQ(total, 1'000'000);
    }
    EXPECT_EQ(before, 1'000'000);

    // All bytes are here, but with no note of the file's size the client can't know it. It asks
    // for what follows byte 1,000,000, nginx answers 416, and the temporary file must survive
    // that.
    folder.Write("pack.zip.temp", bytes);
    EXPECT_THAT(Download(nginx.Url("pack.zip")), StartsWith("failed: HTTP/1.1 416"));
    EXPECT_TRUE(Content("pack.zip.temp") == bytes);
    // The fresh download is answered 206 as well, because a range is asked for even from the
    // start.
    EXPECT_THAT(nginx.Stop(), ElementsAre("GET /pack.zip 206", "GET /pack.zip 206", "GET /pack.zip 416"));
}

TEST_F(DownloadFileTest, FinishesTheMoveOfAWholeDownloadThatAStopCutShort) {
    Nginx nginx;
    const std::string bytes = Noise(1'000'000);
    nginx.root.Write("pack.zip", bytes);
    // What a program killed while it put a finished download in place leaves behind. Marked, to show that these bytes
    // are the ones kept.
    const std::string whole(1'000'000, 'w');

    folder.Write("pack.zip", "old");
    folder.Write("pack.zip.temp.whole", whole);
    // The name ".temp.whole" alone says that all bytes are there, so the file is moved over "old"
    // without asking the server.
    EXPECT_EQ(Download(nginx.Url("pack.zip")), "done");
    EXPECT_TRUE(Content("pack.zip") == whole);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // Asked to start afresh, it does.
    folder.Write("pack.zip.temp.whole", whole);
    EXPECT_EQ(Download(nginx.Url("pack.zip"), false), "done");
    EXPECT_TRUE(Content("pack.zip") == bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    // One request for two downloads: only the fresh one went to the server.
    EXPECT_THAT(nginx.Stop(), ElementsAre("GET /pack.zip 206"));
}

TEST_F(DownloadFileTest, AResumeOfAFileThatChangedOnTheServerStartsOver) {
    // Of one size, so that only the version tells them apart.
    const std::string first = Noise(500'000, 1);
    const std::string second = Noise(500'000, 2);
    const auto lighttpd = [] { return std::unique_ptr<WebServer>(std::make_unique<Lighttpd>()); };
    const auto busybox = [] { return std::unique_ptr<WebServer>(std::make_unique<BusyboxHttpd>()); };
    const struct {
        const char* what;
        std::function<std::unique_ptr<WebServer>()> start;
        bool changes;
        // The log expected for both downloads, in the form each server gives it; the first entry
        // is the one cut short. After a change lighttpd sends the whole new file at once with 200,
        // while BusyBox answers 206, so that a further request from the start is needed.
        std::vector<std::string> requests;
    } cases[] = {
        {"heeds If-Range, changed", lighttpd, true, {"GET /pack.zip 206", "GET /pack.zip 200"}},
        {"heeds If-Range, unchanged", lighttpd, false, {"GET /pack.zip 206", "GET /pack.zip 206"}},
        // Sends the rest of the new version, of which nothing is kept.
        {"ignores If-Range, changed", busybox, true, {"/pack.zip 206", "/pack.zip 206", "/pack.zip 206"}},
        {"ignores If-Range, unchanged", busybox, false, {"/pack.zip 206", "/pack.zip 206"}},
    };
    // A limit on the size of files cuts the first download short.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one stays, so that the process may raise the soft
    // one again.
    const rlimit tight{300'000, usual.rlim_max};
    // By default this signal ends the process when a write passes the limit. Ignored, it leaves
    // the write to fail with an error that the download can report.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::unique_ptr<WebServer> server = test.start();
        server->root.Write("pack.zip", first);
        // Set only around the download, since the test itself writes files of 500,000 bytes. It is
        // lifted before the assertions below, which may leave the test and would otherwise keep
        // the limit for those that follow.
        setrlimit(RLIMIT_FSIZE, &tight);
        const std::string cut = Download(server->Url("pack.zip"));
        setrlimit(RLIMIT_FSIZE, &usual);
        ASSERT_THAT(cut, StartsWith("failed: cannot write"));
        ASSERT_TRUE(Content("pack.zip.temp") == first.substr(0, 300'000));

        if (test.changes) {
            server->root.Write("pack.zip", second);
            // Within the same second as well as after it.
            std::filesystem::last_write_time(server->root / "pack.zip",
                                             std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
        }
        EXPECT_EQ(Download(server->Url("pack.zip")), "done");
        EXPECT_TRUE(Content("pack.zip") == (test.changes ? second : first));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        // Progress starts over with the file.
        ASSERT_FALSE(progress.empty());
        // A resumed download counts the 300,000 kept bytes from its first report on; one that
        // starts over first reports a small piece of the new file.
        EXPECT_EQ(progress.front().first < 300'000, test.changes);
        EXPECT_EQ(progress.back(), std::pair(500'000.0f, 500'000.0f));
        EXPECT_EQ(server->Stop(), test.requests);
        // The cases share one folder, and the next must find it empty.
        RemoveFile(folder / "pack.zip");
    }
}

TEST_F(DownloadFileTest, ResumesOnlyTheVersionItBeganWith) {
    const std::string tag = "ETag: \"v1\"\r\n", weak = "ETag: W/\"v1\"\r\n";
    const std::string date = "Thu, 01 Jan 2026 10:00:00 GMT", dated = "Last-Modified: " + date + "\r\n";
    // Promises ten bytes and sends four, so the first download fails and leaves "0123" to resume.
    const std::string cut = "Content-Length: 10\r\n\r\n0123";
    // Each case fails once and then resumes. The rest is joined to the kept bytes only if its
    // answer names the version as the first one did and states the same size. An answer without a
    // tag after one with a tag counts as another version, whereas a version named by neither is
    // accepted.
    const struct {
        const char* what;
        /// What names the version in the answer that began the file, and in the one with its rest.
        std::string began, goesOn;
        /// The file's size that the rest states.
        const char* size;
        /// None when the resume may not say.
        const char* resumedWith;
        // Whether the answer to the resume is dropped and the file asked for again from the start,
        // all within the same download.
        bool startsOver;
    } cases[] = {
        {"an entity tag", tag + dated, tag + dated, "10", "\"v1\"", false},
        {"a weak one", weak + dated, weak + dated, "10", date.c_str(), false},
        {"a weak one alone", weak, weak, "10", nullptr, false},
        {"neither", "", "", "10", nullptr, false},
        // Servers that send a piece of the file they have now, whatever the resume says.
        {"another entity tag", tag, "ETag: \"v2\"\r\n", "10", "\"v1\"", true},
        {"another weak one", weak, "ETag: W/\"v2\"\r\n", "10", nullptr, true},
        {"another time", dated, "Last-Modified: Fri, 02 Jan 2026 10:00:00 GMT\r\n", "10", date.c_str(), true},
        {"another size", tag, tag, "12", "\"v1\"", true},
        {"no version", tag, "", "10", "\"v1\"", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ScriptedServer server(
            {{"HTTP/1.1 200 OK\r\n" + test.began + cut},
             ScriptedServer::Answer("206 Partial Content", "456789",
                                    fmt::format("Content-Range: bytes 4-9/{}\r\n{}", test.size, test.goesOn)),
             ScriptedServer::Answer("200 OK", "abcdefghijkl")});
        EXPECT_THAT(Download(server.Url("pack.zip")), StartsWith("failed: "));
        EXPECT_EQ(Download(server.Url("pack.zip")), "done");
        // The whole file of the third answer shares no byte with the first two, so a mixture of
        // versions would show.
        EXPECT_EQ(Content("pack.zip"), test.startsOver ? "abcdefghijkl" : "0123456789");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        const std::vector<std::string> requests = server.Requests();
        // Every case is tried, also after one that fails.
        EXPECT_EQ(requests.size(), test.startsOver ? 3u : 2u);
        // The checks below index the requests and need them all to be there.
        if (requests.size() != (test.startsOver ? 3u : 2u)) continue;
        EXPECT_THAT(requests[1], HasSubstr("Range: bytes=4-\r\n"));
        // If-Range takes no weak tag. A weak one gives way to the date, and without a date the
        // header is left out; then only the tag in the answer can show a change, as in "another
        // weak one".
        if (test.resumedWith) {
            EXPECT_THAT(requests[1], HasSubstr(fmt::format("If-Range: {}\r\n", test.resumedWith)));
        } else {
            EXPECT_THAT(requests[1], testing::Not(HasSubstr("If-Range")));
        }
        const auto fromTheStart = AllOf(HasSubstr("Range: bytes=0-\r\n"), testing::Not(HasSubstr("If-Range")));
        EXPECT_THAT(requests[0], fromTheStart);
        if (test.startsOver) {
            EXPECT_THAT(requests[2], fromTheStart);
        }
    }
}

TEST_F(DownloadFileTest, WhatIsKeptOfTheVersionDecidesWhereToResume) {
    const ScriptedServer::Reply rest =
        ScriptedServer::Answer("206 Partial Content", "456789", "Content-Range: bytes 4-9/10\r\nETag: \"v1\"\r\n");
    const ScriptedServer::Reply whole = ScriptedServer::Answer("200 OK", "0123456789");
    // The note has a line for what If-Range takes, one for the file's size, which may be empty,
    // and one for what names the version. With a size of 10, ten bytes here need no request, four
    // are resumed, and eleven can't belong to the file, so it starts over. A note that can't be
    // read also starts over, even an empty one, whereas the tests that lay out a temporary file
    // with no note at all see it resumed.
    const struct {
        const char* what;
        std::string kept, temporary;
        /// None when no request is made.
        std::optional<std::string> range;
    } cases[] = {
        // As a program killed while it made the whole download durable leaves it.
        {"the whole file", "\"v1\"\n10\n\"v1\"\n", "0123456789", std::nullopt},
        {"a beginning", "\"v1\"\n10\n\"v1\"\n", "0123", "bytes=4-"},
        {"an unknown size", "\"v1\"\n\n\"v1\"\n", "0123", "bytes=4-"},
        {"more than the file", "\"v1\"\n10\n\"v1\"\n", "0123456789x", "bytes=0-"},
        // What earlier builds kept, with no line for what names the version apart from what If-Range takes.
        {"an earlier build's whole file", "\"v1\"\n10\n", "0123456789", std::nullopt},
        {"an earlier build's beginning", "\"v1\"\n10\n", "0123", "bytes=4-"},
        {"damage", "\"v1\"\nten\n\"v1\"\n", "0123", "bytes=0-"},
        {"a line too many", "\"v1\"\n10\n\"v1\"\nmore\n", "0123", "bytes=0-"},
        {"nothing to read", "", "0123", "bytes=0-"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // An absent range equals no text, so that case gets the whole file as its answer, though
        // no request may come to fetch it.
        const ScriptedServer server({test.range == "bytes=4-" ? rest : whole});
        folder.Write("pack.zip.temp", test.temporary);
        folder.Write("pack.zip.temp.version", test.kept);
        EXPECT_EQ(Download(server.Url("pack.zip")), "done");
        EXPECT_EQ(Content("pack.zip"), "0123456789");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        const std::vector<std::string> requests = server.Requests();
        if (test.range) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_THAT(requests[0], HasSubstr("Range: " + *test.range + "\r\n"));
        } else {
            EXPECT_THAT(requests, IsEmpty());
        }
    }
}

TEST_F(DownloadFileTest, ADownloadIsDurableBeforeItIsCalledWhole) {
    const ScriptedServer server({ScriptedServer::Answer("200 OK", "bytes")});
    std::mutex lock;
    std::vector<std::string> steps;
    WatchFileSteps([&](const std::string& step) {
        // Guards the list, so that steps may be reported from whichever thread does the work on
        // the files.
        const std::lock_guard guard(lock);
        // The folder has another path in each run; "F" stands in for it to keep the expected steps
        // fixed.
        steps.push_back(ReplaceAll(step, folder.Path(), "F"));
    });
    EXPECT_EQ(Download(server.Url("pack.zip")), "done");
    // The watcher refers to `lock` and `steps` and has to be taken away before they go out of
    // scope.
    WatchFileSteps({});
    // The bytes must be durable before the name ".temp.whole" vouches for them, because a later
    // download trusts that name without asking the server. The folder comes last, as it is what
    // holds the new names.
    EXPECT_THAT(steps, ElementsAre("durable F/pack.zip.temp", "move F/pack.zip.temp F/pack.zip.temp.whole",
                                   "move F/pack.zip.temp.whole F/pack.zip", "folder durable F"));
    EXPECT_EQ(Content("pack.zip"), "bytes");
}

TEST_F(DownloadFileTest, ADownloadThatHasItsNameIsDoneThoughItsFolderCannotBeRead) {
    // A server that names its version, which is kept beside the temporary file and must go too.
    const ScriptedServer server({ScriptedServer::Answer("200 OK", "bytes", "ETag: \"v1\"\r\n")});
    namespace fs = std::filesystem;
    // Its user may write and enter it, but not open it to make its names durable.
    fs::permissions(folder.Path(), fs::perms::owner_write | fs::perms::owner_exec);
    {
        const AsOrdinaryUser user(folder.Path());
        EXPECT_EQ(Download(server.Url("pack.zip")), "done");
    }
    fs::permissions(folder.Path(), fs::perms::owner_all);
    // By then the file has its name, so the failure to store the names is only a warning and the
    // download still counts as done.
    EXPECT_THAT(console.Lines(LogType::Warning),
                ElementsAre(fmt::format("\"{0}/pack.zip\" is downloaded, but cannot store the names in \"{0}\": {1}",
                                        folder.Path(), std::strerror(EACCES))));
    EXPECT_EQ(Content("pack.zip"), "bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(DownloadFileTest, KeepsOnlyGoodBytesWhateverTheServerDoes) {
    const auto partial = [](const std::string& range, const std::string& body) {
        return ScriptedServer::Answer("206 Partial Content", body, "Content-Range: bytes " + range + "\r\n");
    };
    // Ends before the blank line that closes the headers, so that a case can add a Content-Length
    // or leave it out.
    const std::string partialHead = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 4-9/10\r\n";
    // The file is "0123456789", of which four bytes are here.
    const struct {
        const char* what;
        ScriptedServer::Reply reply;
        // What the two files hold afterwards. A target that is still "old" also marks the cases
        // that must fail.
        std::string target, temporary;
        // The last report, or none if no bytes were taken. The total is the bytes kept plus the
        // length of the answer, so a piece of three bytes after the four here gives 4 + 3 = 7,
        // although the file has ten. Without a length the total is 0.
        std::optional<std::pair<float, float>> lastProgress;
    } cases[] = {
        {"the rest", partial("4-9/10", "456789"), "0123456789", NO_FILE, {{10, 10}}},
        {"range ignored", ScriptedServer::Answer("200 OK", "0123456789"), "0123456789", NO_FILE, {{10, 10}}},
        {"no length", {"HTTP/1.1 200 OK\r\n\r\n0123456789"}, "0123456789", NO_FILE, {{10, 0}}},
        {"an empty file", ScriptedServer::Answer("200 OK", ""), "", NO_FILE},
        {"an error page", ScriptedServer::Answer("503 Busy", "come back later"), "old", "0123"},
        {"another offset", partial("2-9/10", "23456789"), "old", "0123"},
        {"no offset", ScriptedServer::Answer("206 Partial Content", "23456789"), "old", "0123"},
        {"a piece of the rest", partial("4-6/10", "456"), "old", "0123456", {{7, 7}}},
        {"more than the piece", partial("4-9/10", "456789xx"), "old", "0123"},
        {"a cut", {partialHead + "Content-Length: 6\r\n\r\n456"}, "old", "0123456", {{7, 10}}},
        {"a cut with no length", {partialHead + "\r\n456"}, "old", "0123456", {{7, 0}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case goes through a redirect first. The file is still named after the address that
        // was asked for, "pack.zip", and not after "/there".
        const ScriptedServer server({ScriptedServer::Answer("302 Found", "moved", "Location: /there\r\n"), test.reply});
        folder.Write("pack.zip", "old");
        folder.Write("pack.zip.temp", "0123");

        EXPECT_THAT(Download(server.Url("pack.zip")), StartsWith(test.target == "old" ? "failed: " : "done"));
        // The last request is the one after the redirect, so the range must be sent again there.
        // The leading line break keeps a header whose name merely ends in "Range" from matching.
        EXPECT_THAT(server.Requests().back(), HasSubstr("\r\nRange: bytes=4-\r\n"));
        EXPECT_EQ(Content("pack.zip"), test.target);
        EXPECT_EQ(Content("pack.zip.temp"), test.temporary);
        EXPECT_EQ(progress.empty() ? std::nullopt : std::optional(progress.back()), test.lastProgress);
    }
}

TEST_F(DownloadFileTest, ResumesBeyondFourGigabytes) {
    // The offset doesn't fit in 32 bits, where 5,000,000,000 would wrap round to 705,032,704, in
    // the request as well as in the check of the answer.
    const ScriptedServer server({ScriptedServer::Answer("206 Partial Content", "end",
                                                        "Content-Range: bytes 5000000000-5000000002/5000000003\r\n")});
    // Grows the file without writing its bytes, which takes hardly any space where the file system
    // leaves holes.
    std::filesystem::resize_file(folder.Write("huge.temp", ""), 5'000'000'000);

    EXPECT_EQ(Download(server.Url("huge")), "done");
    EXPECT_THAT(server.Requests(), ElementsAre(HasSubstr("Range: bytes=5000000000-\r\n")));
    EXPECT_EQ(FileSize(folder / "huge"), 5'000'000'003);
}

TEST_F(DownloadFileTest, RefusesAnAddressThatEndsInNoFileName) {
    const ScriptedServer server({ScriptedServer::Answer("200 OK", "bytes")});
    // The last name holds a null character and is built with its length, as the text would
    // otherwise end after "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "..\\up", std::string("a\0b", 3)}) {
        EXPECT_THAT(Download(server.Url(name)), StartsWith("failed: the address")) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // The query is part of the name the file gets.
    EXPECT_EQ(Download(server.Url("pack.zip?v=2")), "done");
    EXPECT_EQ(Content("pack.zip?v=2"), "bytes");
}

TEST_F(DownloadFileTest, AFailedWriteOrMoveKeepsTheGoodBytes) {
    const std::string bytes = Noise(500'000);
    const Nginx nginx;
    nginx.root.Write("pack.zip", bytes);

    // A limit on the size of files stands for a disk that fills.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{300'000, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    // Lifted again right after the download, so that the second one can fetch the missing 200,000
    // bytes.
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::string end = Download(nginx.Url("pack.zip"));
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_THAT(end, StartsWith("failed: cannot write"));
    EXPECT_TRUE(Content("pack.zip.temp") == bytes.substr(0, 300'000));

    // Makes "pack.zip" a folder with something in it, which a file can't be renamed over. The
    // complete bytes must then be found under the temporary name.
    folder.Write("pack.zip/in the way", "");
    EXPECT_THAT(Download(nginx.Url("pack.zip")), StartsWith("failed: cannot replace"));
    EXPECT_TRUE(Content("pack.zip.temp") == bytes);
}

TEST_F(DownloadFileTest, ATargetTakesOneDownloadAtATimeAndTheErrorCallbackMayTryAgain) {
    const ScriptedServer server({ScriptedServer::Answer("500 Oops", ""), ScriptedServer::Answer("200 OK", "bytes")});
    // Runs when the answer 500 has ended the first download. The target is free again by then, so
    // the first call here is accepted and the second, made while that one is under way, is
    // refused.
    const auto tryAgain = [&](const std::string&) {
        Start(server.Url("pack.zip"), true);
        Start(server.Url("pack.zip"), false);
    };
    // The callbacks for progress and success are left empty, which a caller may do.
    CWebRequest::Instance()->DownloadFile(server.Url("pack.zip"), folder.Path() + "/", {}, tryAgain, {}, true);

    RunUntil([&] { return ends.size() == 2; });
    // The refusal comes first, as it needs no answer from the server, and it doesn't disturb the
    // download that holds the target.
    EXPECT_THAT(ends, ElementsAre(HasSubstr("being downloaded already"), "done"));
    EXPECT_EQ(Content("pack.zip"), "bytes");
}

TEST_F(DownloadFileTest, EndsWithoutAWordWhenItsProgressCallbackDestroysTheService) {
    const ScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123", true}});
    // Turns false once the service is destroyed, which is what the wait below looks for.
    const Handle<CWebRequest> service = CWebRequest::Instance();
    const auto end = [&](const std::string& text) { ends.push_back(text); };
    // Destroys the service at once, while it is still inside the call to this callback. Neither
    // end may be reported afterwards, but the four bytes that had arrived must be in the temporary
    // file, ready to resume.
    service->DownloadFile(
        server.Url("pack.zip"), folder.Path() + "/", [&](float, float) { service->GetSceneObject().DestroyNow(); }, end,
        end, true);

    RunUntil([&] { return !service; });
    // Leaves a late callback time to show up before the ends are checked.
    RunFrames(3);
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_EQ(Content("pack.zip.temp"), "0123");
}

}  // namespace
}  // namespace marchland
