/*
 * Tests how the bundle manager finds, downloads and caches bundles when the package holds just
 * some of them. A hash manifest maps a bundle's name to a file name that carries its hash; Load()
 * asks for the plain name and runs frames until the answer comes. The file is looked for in the
 * download cache, then in the package, then on a local test server. The last three tests fetch a
 * new manifest through SaveBundleHash(), which on success also deletes the cached files that the
 * new manifest makes stale.
 */
#include <filesystem>

#include "core/bundles/ab_test.h"
#include "core/files/file_util.h"
#include "core/services/global_vars.h"
#include "platform/base/files.h"
#include "platform/device/application.h"
#include "platform/device/desktop_activity.h"
#include "support/nginx.h"
#include "support/noise.h"
#include "support/scripted_server.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Load() returns this when the callback gets a null bundle, so a failed load cannot be mistaken
// for a bundle's text.
constexpr const char* NO_BUNDLE = "(no bundle)";

std::string BundleSaying(const std::string& text) { return WriteZip(BundleAssets{{"text.txt", text}}); }

class SmallPackageTest : public ABTest {
protected:
    // The marker res/splitEx.aa makes the package count as small, and Initialize() looks for it
    // under the package path, so the file and both paths must be in place before that call. The
    // writable folder precedes the package in the search path, so a manifest stored there by a
    // refresh is found before the packaged one.
    SmallPackageTest() {
        package.Write("res/splitEx.aa", "");
        WriteManifest(package / "res");
        Service<Host>().Attach(std::make_shared<DesktopActivity>(package.Path(), DesktopActivity::Answers()));
        Service<Application>().packageDataPath = package.Path();
        files.Initialize();
        files.SetSearchPath({files.GetWritablePath() + "res/", package / "res/"});
    }

    // Without a manifest text none is written, which leaves whatever an earlier call put into the
    // package. The server's address is set before the manager starts.
    void Init(const std::optional<std::string>& hashManifest, const std::string& server = {}) {
        if (hashManifest) package.Write("res/HashManifest.txt", *hashManifest);
        GlobalVars::Instance().SMALL_CNDURL = server;
        bool ready = false;
        bundles.Init([&] { ready = true; });
        RunUntil([&] { return ready; });
    }
    /// What the bundle says.
    std::string Load(const std::string& name, float frameSeconds = 0.25f) {
        // Stays empty until the callback runs, which is what ends the wait; a null bundle still
        // fills it, with NO_BUNDLE. At a quarter of a second a frame, the one-second pause between
        // download attempts costs four frames.
        std::optional<std::string> text;
        bundles.LoadBundle(name, [&](Bundle* bundle) { text = bundle ? bundle->ReadBytes("text.txt") : NO_BUNDLE; });
        RunUntil([&] { return text.has_value(); }, frameSeconds);
        return *text;
    }
    // Paths are relative to the cache and in the order of the directory iterator, which is
    // unspecified, so tests with several files compare them unordered. The check for the folder is
    // needed because the iterator throws when it is missing.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> names;
        if (!IsFolder(cache)) return names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(cache));
        }
        return names;
    }
    std::string StoredManifest() const { return files.GetWritablePath() + "res/HashManifest.txt"; }

    TempFolder package;
    const std::string cache = folder / "downloadRes";
    FileUtil& files = FileUtil::Instance();
};

TEST_F(SmallPackageTest, TheLocalManifestGivesTheHashedNames) {
    Init(std::nullopt);
    EXPECT_THAT(console.TakeErrors(), ElementsAre("HashManifest.txt not found at: "));
    // The third text lacks its closing brace. The fourth is valid JSON with an array where a hash
    // belongs, and that one value rejects the whole manifest, "a.ab" included.
    const std::pair<const char*, const char*> unusable[] = {
        {"", "HashManifest.txt 读取失败，数据为空"},
        {"null", "HashManifest 解析失败"},
        {R"({"a.ab": "1", "b.ab": [])", "HashManifest 解析失败"},
        {R"({"a.ab": "1", "b.ab": []})", "HashManifest 解析失败"},
    };
    // The Init() above looked for a manifest that was not there, and a miss is remembered until
    // the cache is cleared. Without this line the manifests written below would not be found.
    files.ClearCachePath();
    for (const auto& [manifest, error] : unusable) {
        Init(manifest);
        EXPECT_THAT(console.TakeErrors(), ElementsAre(error)) << manifest;
        EXPECT_THAT(bundles.abNameToHash, IsEmpty());
    }

    Init(R"({"ui/a.ab": "h", "common/shaders": "s", "plain": "p", "x.ab/y.ab": "2"})");
    // The hash goes before every ".ab" in the name, so "x.ab/y.ab" with "2" becomes
    // "x_2.ab/y_2.ab". Of the two names without ".ab", "common/shaders" gets its hash at the end
    // and "plain" stays as it is.
    EXPECT_THAT(bundles.abNameToHash,
                ElementsAre(Pair("ui/a.ab", "ui/a_h.ab"), Pair("common/shaders", "common/shaders_s"),
                            Pair("plain", "plain"), Pair("x.ab/y.ab", "x_2.ab/y_2.ab")));
    EXPECT_EQ(bundles.ChangeToHashBundleName("unlisted.ab"), "unlisted.ab");
    // With the flag off, even a listed name comes back without its hash.
    GlobalVars::Instance().IS_SMALL = false;
    EXPECT_EQ(bundles.ChangeToHashBundleName("ui/a.ab"), "ui/a.ab");
}

TEST_F(SmallPackageTest, ABundleComesFromTheCacheThenThePackageThenTheServer) {
    Nginx nginx;
    // The text in a bundle names the place it came from. "a" lies in all three places, "b" in the
    // package and on the server, "c" on the server alone, so the answers show the order of the
    // search.
    for (const char* file : {"a_1.ab", "b_1.ab", "far/c_1.ab"}) nginx.root.Write(file, BundleSaying("server"));
    for (const char* file : {"res/a_1.ab", "res/b_1.ab"}) package.Write(file, BundleSaying("package"));
    folder.Write("downloadRes/a_1.ab", BundleSaying("cache"));
    folder.Write("downloadRes/d_1.ab", "damaged");
    Init(R"({"a.ab": "1", "b.ab": "1", "far/c.ab": "1", "d.ab": "1"})", nginx.Url());

    EXPECT_EQ(Load("a.ab"), "cache");
    EXPECT_EQ(Load("b.ab"), "package");
    EXPECT_EQ(Load("far/c.ab"), "server");
    EXPECT_EQ(Bundle::Find("far/c.ab"), bundles.KRVTGetBundle("far/c.ab"));
    // A damaged file in the cache ends the load: the server's log below has no request for
    // "d_1.ab", and the file is still in the cache afterwards.
    EXPECT_EQ(Load("d.ab"), NO_BUNDLE);
    EXPECT_THAT(console.TakeErrors(), testing::Contains("本地加载失败: " + cache + "/d_1.ab"));
    EXPECT_THAT(nginx.Stop(), ElementsAre("GET /far/c_1.ab 200"));
    EXPECT_THAT(CachedFiles(), UnorderedElementsAre("a_1.ab", "far/c_1.ab", "d_1.ab"));

    // The functions of the cache take the hashed file name, whereas LoadBundle() and Find() take
    // the plain one.
    CachedBundleLoader::ClearBundleCache("a_1.ab");
    EXPECT_FALSE(CachedBundleLoader::IsBundleCached("a_1.ab"));
    EXPECT_TRUE(CachedBundleLoader::IsBundleCached("far/c_1.ab"));
    CachedBundleLoader::ClearCache();
    EXPECT_FALSE(IsFolder(cache));
}

TEST_F(SmallPackageTest, ABadDownloadNeverEntersTheCacheAndIsTriedAgain) {
    const std::string good = BundleSaying(Noise(2000));
    std::string flipped = good;
    flipped[1000] ^= 1;
    const std::string halfOfIt =
        fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", good.size(), good.substr(0, 900));
    // Six answers, of which the last is good. The two that stop at 900 bytes, short of their
    // Content-Length, are retried without an error line; the empty one, the web page and the
    // flipped bit account for the three lines expected below.
    const ScriptedServer server({{halfOfIt},
                                 {halfOfIt, true},
                                 ScriptedServer::Answer("200 OK", ""),
                                 ScriptedServer::Answer("200 OK", "<html>Please log in</html>"),
                                 ScriptedServer::Answer("200 OK", flipped),
                                 ScriptedServer::Answer("200 OK", good)});
    Service<ContentServer>().timeout = std::chrono::seconds(1);
    Init(R"({"a.ab": "1"})", server.Url());
    // Looks at the cache in every frame, so a bad file would be noticed even if a later attempt
    // replaced it. Comparing inside EXPECT_TRUE keeps the binary data out of a failure's message.
    engine.At(FramePhase::Present).Add([&] {
        if (IsFile(cache + "/a_1.ab")) {
            EXPECT_TRUE(ReadFile(cache + "/a_1.ab") == good);
        }
    });

    EXPECT_TRUE(Load("a.ab") == Noise(2000));
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre("下载数据为空: a_1.ab", "下载后加载失败: a_1.ab", "下载后加载失败: a_1.ab"));
    EXPECT_THAT(CachedFiles(), ElementsAre("a_1.ab"));
}

TEST_F(SmallPackageTest, TenAttemptsAreMadeASecondOfGameTimeApart) {
    const ScriptedServer server({ScriptedServer::Answer("503 Busy", "")});
    Init(R"({"a.ab": "1"})", server.Url());
    bool answered = false;
    bundles.LoadBundle("a.ab", [&](Bundle* bundle) { answered = !bundle; });

    // Game time stands still while an attempt is on its way.
    for (std::size_t attempts = 1; attempts < 10; ++attempts) {
        RunUntil([&] { return server.Requests().size() == attempts; }, 0);
        engine.whileWaiting(std::chrono::steady_clock::now() + std::chrono::minutes(1));
        // A frame of no length lets the manager notice the failed answer before game time is
        // counted.
        RunFrames(1, 0);
        RunFrames(3, 0.25f);
        engine.whileWaiting(std::chrono::steady_clock::now() + std::chrono::minutes(1));
        ASSERT_EQ(server.Requests().size(), attempts);
        RunFrames(1, 0.25f);
    }
    RunUntil([&] { return answered; }, 0);
    EXPECT_EQ(server.Requests().size(), 10u);
    // One line stands for all ten attempts; the single failures are not logged.
    EXPECT_THAT(console.TakeErrors(), ElementsAre(AllOf(HasSubstr("10"), HasSubstr("a_1.ab"))));
}

TEST_F(SmallPackageTest, ACacheThatCannotBeWrittenIsReported) {
    const ScriptedServer server({ScriptedServer::Answer("200 OK", BundleSaying("server"))});
    // A plain file takes the name of the folder that "far/a_1.ab" needs. A failed write counts as
    // a failed attempt, hence ten error lines for one load.
    folder.Write("downloadRes/far", "in the way");
    Init(R"({"far/a.ab": "1"})", server.Url());

    EXPECT_EQ(Load("far/a.ab"), NO_BUNDLE);
    EXPECT_THAT(console.TakeErrors(),
                testing::Contains(StartsWith("写入缓存文件失败: " + cache + "/far/a_1.ab, 错误: ")).Times(10));
}

TEST_F(SmallPackageTest, ARefreshDeletesExactlyTheStaleFilesFiveAFrame) {
    // Both lists have "kept" with the same hash and eleven bundles whose hash changes; "dropped"
    // is in the local list alone and "added" in the remote one alone. That makes twelve stale
    // files: the eleven old ones and "dropped_1.ab".
    std::string local = R"({"kept.ab": "1", "dropped.ab": "1")";
    std::string remote = R"({"kept.ab": "1", "added.ab": "1")";
    for (int i = 0; i < 11; ++i) {
        local += fmt::format(R"(, "{}.ab": "old")", i);
        remote += fmt::format(R"(, "{}.ab": "new")", i);
    }
    const Nginx nginx;
    nginx.root.Write("HashManifest.txt", remote + "}");
    Init(local + "}", nginx.Url());
    // Thirteen listed files and "unlisted.ab" make fourteen. The last is in neither manifest and
    // must survive, so the stale files come from comparing the manifests, not from listing the
    // folder.
    for (const auto& [name, file] : bundles.abNameToHash) folder.Write("downloadRes/" + file, "bundle");
    folder.Write("downloadRes/unlisted.ab", "bundle");

    bundles.SaveBundleHash();
    RunUntil([&] { return CachedFiles().size() < 14; });
    EXPECT_EQ(ReadFile(StoredManifest()), remote + "}");
    // Five files go in a frame, so the count falls from 14 to 9, 4 and 2. Until the last batch is
    // gone names still lead to the old hashes, although the new manifest is already stored.
    for (const std::size_t left : {9, 4}) {
        EXPECT_EQ(CachedFiles().size(), left);
        EXPECT_EQ(bundles.ChangeToHashBundleName("0.ab"), "0_old.ab");
        RunFrames();
    }
    EXPECT_THAT(CachedFiles(), UnorderedElementsAre("kept_1.ab", "unlisted.ab"));
    EXPECT_EQ(bundles.ChangeToHashBundleName("0.ab"), "0_new.ab");
    EXPECT_EQ(bundles.ChangeToHashBundleName("dropped.ab"), "dropped.ab");
}

TEST_F(SmallPackageTest, ARefreshThatFailsChangesNothing) {
    Init(R"({"a.ab": "1"})");
    folder.Write("downloadRes/a_1.ab", "bundle");
    // A folder in the manifest's place makes storing it fail, which is what the last case needs.
    MakeFolders(StoredManifest());
    const std::string unreachable = "HashManifest 下载失败，已重试10次，跳过缓存清理";
    // A 404 is tried ten times, its body ignored, while an empty 200 ends after one request with
    // the same line. "null" and "{}" both count as an empty manifest, but "null" logs a parse
    // error first.
    const struct {
        ScriptedServer::Reply reply;
        std::size_t requests;
        testing::Matcher<std::vector<std::string>> errors;
    } cases[] = {
        {ScriptedServer::Answer("404 Not Found", R"({"a.ab": "2"})"), 10, ElementsAre(unreachable)},
        {ScriptedServer::Answer("200 OK", ""), 1, ElementsAre(unreachable)},
        {ScriptedServer::Answer("200 OK", "null"), 1, ElementsAre("HashManifest 解析失败", "远程 HashManifest 为空")},
        {ScriptedServer::Answer("200 OK", "{}"), 1, ElementsAre("远程 HashManifest 为空")},
        {ScriptedServer::Answer("200 OK", R"({"a.ab": "2"})"), 1, ElementsAre(StartsWith("写入缓存文件失败: "))},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reply.bytes);
        const ScriptedServer server({test.reply});
        GlobalVars::Instance().SMALL_CNDURL = server.Url();
        bundles.SaveBundleHash();
        EXPECT_THAT(AwaitErrors(0.25f), test.errors);
        EXPECT_EQ(server.Requests().size(), test.requests);
        EXPECT_THAT(bundles.abNameToHash, ElementsAre(Pair("a.ab", "a_1.ab")));
        EXPECT_THAT(CachedFiles(), ElementsAre("a_1.ab"));
    }
}

TEST_F(SmallPackageTest, AManifestNeverLeadsOutOfTheCache) {
    const std::string save = folder.Write("save_1.ab", "precious");
    const ScriptedServer server({ScriptedServer::Answer("200 OK", R"({"a.ab": "1"})")});
    // With the hash "1", "../save.ab" becomes "../save_1.ab", the file written above. The hash of
    // "x.ab" does the same: "x_/../../save_1.ab" climbs out of the cache. "." is the cache folder
    // itself.
    const std::vector<std::string> names = {"../save.ab", "..\\save.ab", folder / "save.ab", "x.ab", "."};
    Init(fmt::format(R"({{"../save.ab": "1", "..\\save.ab": "1", "{}": "1", "x.ab": "/../../save_1", ".": "1"}})",
                     folder / "save.ab"),
         server.Url());
    const auto refusals = AllOf(testing::SizeIs(names.size()), testing::Each(HasSubstr("outside the download cache")));

    for (const std::string& name : names) EXPECT_EQ(Load(name), NO_BUNDLE) << name;
    EXPECT_THAT(console.TakeErrors(), refusals);
    EXPECT_THAT(server.Requests(), IsEmpty());

    // The new manifest lists none of the five names, so the refresh wants to delete their files
    // and must refuse each of them as the loads did. The map changes after the deletions, so
    // seeing "a.ab" means that they are done.
    bundles.SaveBundleHash();
    RunUntil([&] { return bundles.abNameToHash.contains("a.ab"); });
    EXPECT_THAT(console.TakeErrors(), refusals);
    EXPECT_EQ(ReadFile(save), "precious");
}

}  // namespace
}  // namespace marchland
