/*
 * Tests the bundle manager from request to unload: shared loads, reference counts, dependencies,
 * cancellation, failures, the limit per frame and the diagnostics. Files reach the manager through
 * a package that counts reads and can hold one file back, which lets a test stop a load halfway
 * and act at that moment. The fixture writes bundles whose assets refer to those of their
 * dependencies, and callbacks record their answers in order. A random test at the end combines all
 * of this and compares the manager with a simple record of what each requester may expect.
 */
#include <condition_variable>
#include <filesystem>
#include <random>
#include <thread>

#include "core/bundles/ab_test.h"
#include "core/services/global_vars.h"
#include "platform/assets/asset.h"
#include "platform/assets/asset_formats.h"
#include "platform/base/files.h"
#include "platform/device/host_activity.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

using namespace testing;

/// Serves "jar<path>" from the file system. It counts the reads of each file, and can keep one file waiting.
class WatchedPackage final : public HostActivity {
public:
    std::string invokeSDK(const std::string&) override { return {}; }
    void invokeSDKOnMainThread(const std::string&) override {}
    Locale GetLocale() override { return {}; }
    bool isFileExist(const std::string& path) override { return IsFile(path.substr(3)); }
    std::int64_t getAssetsFileSize(const std::string& path) override { return FileSize(path.substr(3)); }
    std::optional<std::string> getAssetsFileBytes(const std::string& path) override {
        const std::string name = path.substr(path.rfind('/') + 1);
        std::unique_lock lock(_mutex);
        // The read is counted before the wait, so a file that is held back already counts as read.
        // Waiting releases the mutex, so other files can be served and Stall can be called
        // meanwhile.
        ++_reads[name];
        _changed.wait(lock, [&] { return name != _stalled; });
        return ReadFile(path.substr(3));
    }

    void Stall(std::string name) {
        const std::lock_guard lock(_mutex);
        // Only one name is held back at a time. A new name releases the old one, and the
        // notification makes a waiting read compare again.
        _stalled = std::move(name);
        _changed.notify_all();
    }
    int Reads(const std::string& name) {
        const std::lock_guard lock(_mutex);
        return _reads[name];
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, int> _reads;
    std::string _stalled;
};

struct Link final : Asset {
    static void Describe(TypeTable<Link>& type) { type.Name("Link").Field<&Link::texts>("texts"); }

    std::vector<Handle<TextAsset>> texts;
};

class ABManagerTest : public ABTest {
protected:
    ABManagerTest() {
        RegisterType<Link>();
        Service<Host>().Attach(package);
        FileUtil::Instance().SetSearchPath({"jar" + folder.Path() + "/"});
    }
    // A read may still be waiting when a test ends early. Without this change of name it would
    // never return.
    ~ABManagerTest() override { package->Stall(""); }

    /// Each bundle holds "name.txt", and "link", which refers to that text of each bundle it needs.
    void InitWith(const Dependencies& dependencies) {
        for (const auto& [name, needed] : dependencies) {
            std::string texts;
            for (const std::string& other : needed) texts += fmt::format("\"{}#name.txt\", ", other);
            // The bundle's own text comes last, so the list stays valid JSON after the trailing
            // commas and also without dependencies. For a bundle that needs "shared" it reads
            // "shared#name.txt", "#name.txt".
            const std::string link = R"({"type": "Link", "texts": [)" + texts + R"("#name.txt"]})";
            WriteBundle(folder.Path(), name, {{"name.txt", name}, {"link", link}});
        }
        InitBundles(dependencies);
    }

    /// A callback that adds its label to `answers`.
    auto Answer(std::string label) {
        return [this, label](Object* result) { answers.push_back(result ? label : label + " none"); };
    }

    /// Runs until the main bundle's file is in, while that of a dependency is kept out.
    void RunUntilHalfLoaded(const std::string& main, const std::string& stalled) {
        package->Stall(stalled);
        RunUntil([&] { return bundles.FindEntity(main); });
    }
    void FinishLoading() {
        package->Stall("");
        RunLoads(3);
    }

    std::shared_ptr<WatchedPackage> package = std::make_shared<WatchedPackage>();
    std::vector<std::string> answers;
};

TEST_F(ABManagerTest, RequestsShareOneLoadAndEachHoldsAReference) {
    InitWith({{"a", {"shared"}}, {"b", {"shared"}}, {"shared", {}}});
    bundles.LoadBundle("a", Answer("first"));
    // This callback throws between two others. The error is logged, and the requests after it are
    // still answered.
    bundles.LoadAsset("a", "link", [](Object*) { Fail("a script's mistake"); });
    bundles.LoadAsset("a", "link", Answer("third"));
    bundles.LoadBundle("b");
    EXPECT_THAT(answers, IsEmpty());
    RunLoads();
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("a script's mistake")));
    // The bundle is loaded by now, so the callback runs within the call and no further frame is
    // needed before the check.
    bundles.LoadBundle("a", Answer("at once"));
    EXPECT_THAT(answers, ElementsAre("first", "third", "at once"));
    EXPECT_EQ(package->Reads("a"), 1);
    EXPECT_EQ(package->Reads("shared"), 1);

    const auto counts = [&] { return std::vector{References("a"), References("b"), References("shared")}; };
    const Handle<Object> asset = bundles.KRVTGetBundle("a")->LoadAsset("link");
    // The 4 are two requests for the bundle and two for its asset. Taking the asset directly from
    // the bundle adds none, and a dependency such as "shared" is kept loaded without a reference
    // of its own.
    EXPECT_THAT(counts(), ElementsAre(4, 1, 0));
    bundles.DisposeAsset("a", "link");
    bundles.DisposeBundle("a", 1);
    // A bundle that others still need stays loaded when it is disposed of by name, so the count
    // remains 0 rather than -1, which stands for not loaded.
    bundles.DisposeBundle("shared");
    EXPECT_THAT(counts(), ElementsAre(3, 1, 0));
    // Without a second argument all 3 remaining references go at once, and the asset's handle
    // becomes empty with the bundle. "shared" survives until "b", its last user, goes too.
    bundles.DisposeBundle("a");
    EXPECT_THAT(counts(), ElementsAre(-1, 1, 0));
    EXPECT_FALSE(asset);
    bundles.DisposeAsset("b", "");
    EXPECT_THAT(counts(), ElementsAre(-1, -1, -1));
}

TEST_F(ABManagerTest, BundlesThatNeedEachOtherAreUnloadedOnce) {
    InitWith({{"a", {"b"}}, {"b", {"a"}}});
    bundles.LoadBundle("a");
    bundles.LoadBundle("b");
    RunLoads();
    GlobalVars::Instance().DEBUG = true;
    // The other bundle still needs "a", so it stays. Once "b" is given up as well, neither has a
    // requester left, and the pair goes although each still refers to the other.
    bundles.DisposeBundle("a");
    EXPECT_TRUE(bundles.KRVTGetBundle("a"));
    bundles.DisposeBundle("b");
    EXPECT_THAT(console.Lines(LogType::Info),
                ElementsAre(EndsWith(" Dispose Bundle, abName=a"), EndsWith(" Dispose Bundle, abName=b")));
}

TEST_F(ABManagerTest, AFailedAssetLoadIsLoggedAndStillHoldsItsReference) {
    InitBundles();
    WriteBundle(folder.Path(), "b", {{"broken", R"({"type": "Link", "texts": 3})"}});
    folder.Write("cut", "PK\3\4");
    // Each case gives the errors it must log. A bundle that is absent or lacks the asset logs one
    // line, a damaged file logs its own error as well, and an asset that cannot be read logs just
    // the reason.
    const std::tuple<std::string, std::string, Matcher<std::vector<std::string>>> cases[] = {
        {"absent", "x", ElementsAre(EndsWith(" No asset x in bundle absent"))},
        {"cut", "x", ElementsAre(HasSubstr("\"cut\" could not be loaded"), EndsWith(" No asset x in bundle cut"))},
        {"b", "x", ElementsAre(EndsWith(" No asset x in bundle b"))},
        {"b", "broken", ElementsAre(HasSubstr("b#broken: texts: expected"))},
    };
    for (const auto& [bundle, asset, errors] : cases) {
        int failures = 0;
        bundles.LoadAssetOr(bundle, asset, Answer(asset), [&] { ++failures; });
        RunLoads();
        EXPECT_THAT(console.TakeErrors(), errors);
        EXPECT_EQ(failures, 1);
        // A failed request keeps its reference, so the requester has to give it back just as after
        // a success.
        EXPECT_EQ(References(bundle), 1);
        bundles.DisposeBundle(bundle);
    }
    // A request for a bundle reports failure as a null result. This is also the only entry in
    // answers, which shows that the failed asset requests above never ran their success callback.
    bundles.LoadBundle("absent", Answer("absent"));
    RunLoads();
    EXPECT_THAT(answers, ElementsAre("absent none"));
}

TEST_F(ABManagerTest, ALookupThatFoundNothingIsNotMadeAgain) {
    int decodes = 0;
    Service<AssetFormats>().Add(".void", [&](const std::string&, std::string_view) {
        ++decodes;
        return Handle<Asset>();
    });
    InitBundles();
    WriteBundle(folder.Path(), "b", {{"a.void", "comes to nothing"}});
    // Each request is finished before the next one starts, so they cannot simply share a load. One
    // decode for three requests means that the empty result was remembered.
    for (int request = 0; request < 3; ++request) {
        bundles.LoadAsset("b", "a.void", Answer("a"));
        RunLoads();
    }
    EXPECT_THAT(console.TakeErrors(), Each(EndsWith(" No asset a.void in bundle b")));
    EXPECT_EQ(decodes, 1);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(References("b"), 3);
}

TEST_F(ABManagerTest, NothingWorksWithoutAUsableManifest) {
    const BundleAssets manifests[] = {{}, {{"manifest.json", "{"}}, {{"manifest.json", R"({"a": [1]})"}}};
    // Init must log the failure, leave its callback alone and make later requests throw. The first
    // round has no manifest bundle at all; the others have one without the file, with broken JSON
    // and with an entry of the wrong type.
    const auto expectRefusal = [&] {
        FileUtil::Instance().ClearCachePath();
        bundles.Init([] { ADD_FAILURE(); });
        RunLoads();
        EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("AssetBundles")));
        EXPECT_THAT(FailureOf([&] { bundles.LoadBundle("a"); }), HasSubstr("no manifest"));
    };
    expectRefusal();
    for (const BundleAssets& manifest : manifests) {
        WriteBundle(folder.Path(), "AssetBundles", manifest);
        expectRefusal();
    }
    InitBundles();
    // With true the manifest is given up too, so a manager that was working refuses requests again
    // until the next Init.
    bundles.DisposeAllBundle(true);
    EXPECT_THAT(FailureOf([&] { bundles.LoadBundle("a"); }), HasSubstr("no manifest"));
}

TEST_F(ABManagerTest, TheBudgetCountsFilesInFlightAndACancelledNameEndsTheFrame) {
    InitWith({{"a", {"slow"}}, {"b", {}}, {"c", {}}, {"d", {}}, {"slow", {}}});
    bundles.SetKRVTMaxLoadNumPerFrame(2);
    for (const char* name : {"a", "b", "c", "d"}) bundles.LoadBundle(name, Answer(name));
    bundles.DisposeBundle("c");
    bundles.Update();
    bundles.Update();
    // The limit is checked against files in flight, dependencies included, and can be passed: the
    // second update reports 3 with a limit of 2.
    EXPECT_THAT(console.Lines(LogType::Info), ElementsAre("Exeed max load num!! curLoading = 2, MaxLoadNum = 2",
                                                          "Exeed max load num!! curLoading = 3, MaxLoadNum = 2"));
    RunLoads(1);
    // The cancelled "c" still has its place in the queue ahead of "d". Coming upon it ends the
    // starts of that frame, so "d" has to wait for a later one.
    EXPECT_FALSE(bundles.IsLoadingRef("d"));
    RunLoads();
    EXPECT_THAT(answers, ElementsAre("a", "b", "d"));
    EXPECT_EQ(package->Reads("c"), 0);
}

TEST_F(ABManagerTest, AnAssetWaitsForTheDependenciesItNeeds) {
    InitWith({{"top", {"a"}}, {"a", {"slow"}}, {"slow", {}}});
    bundles.LoadBundle("top");
    RunUntilHalfLoaded("a", "slow");
    // The text needs nothing outside "a" and is answered at once, although "slow" is still
    // missing. The link refers to a text in "slow" and has to wait for it.
    bundles.LoadAsset("a", "name.txt", Answer("text"));
    bundles.LoadAsset("a", "link", Answer("link"));
    EXPECT_THAT(answers, ElementsAre("text"));
    EXPECT_TRUE(bundles.AwaitsDependencies("a"));
    FinishLoading();
    EXPECT_FALSE(bundles.AwaitsDependencies("a"));
    EXPECT_THAT(answers, ElementsAre("text", "link"));
    bundles.DisposeBundle("top");
    // Both asset requests still hold "a" after "top" is gone, and "a" in turn keeps "slow" loaded.
    EXPECT_EQ(References("a"), 2);
    EXPECT_EQ(References("slow"), 0);
}

TEST_F(ABManagerTest, ARequestAfterACancelOrAReleaseOfEverythingIsAnsweredAndCounted) {
    InitWith({{"a", {"slow"}}, {"slow", {}}});
    const std::function<void()> interruptions[] = {
        [&] { bundles.DisposeBundle("a"); },
        [&] { bundles.DisposeAllBundle(); },
        [&] { bundles.Clear(); },
    };
    for (const auto& interrupt : interruptions) {
        // The interruption comes while "a" is in and its dependency is not. The first request then
        // ends through its failure callback, and the later one gets its answer and the only
        // reference: nothing of the cancelled request may be counted with it.
        bundles.LoadAssetOr("a", "link", Answer("interrupted"), [&] { answers.emplace_back("over"); });
        RunUntilHalfLoaded("a", "slow");
        interrupt();
        bundles.LoadAsset("a", "link", Answer("later"));
        FinishLoading();
        EXPECT_THAT(std::exchange(answers, {}), ElementsAre("over", "later"));
        EXPECT_EQ(References("a"), 1);
        bundles.DisposeBundle("a");
        EXPECT_EQ(References("slow"), -1);
    }
}

TEST_F(ABManagerTest, TheDiagnosticsNameWhatIsMissingAndWhatIsLoaded) {
    InitBundles({{"scenes/1.ab", {"gone.ab", "gone2.ab"}}});
    WriteBundle(folder.Path(), "scenes/1.ab", {});
    EXPECT_FALSE(bundles.CheckDependencies("x.ab"));
    // The check stops at the first missing dependency, so "gone2.ab" is not reported.
    EXPECT_FALSE(bundles.CheckDependencies("scenes/1.ab"));
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre("没有找到该ab, abName = x.ab, 请检查配置!!", "gone.ab 缺失,请检查配置!!"));

    for (const char* name :
         {"z.ab", "ui/a_desc.ab", "ui/a.ab", "ui/a.ab", "effect/e_mat.ab", "objs/things/t.ab", "b.ab"}) {
        bundles.LoadBundle(name);
    }
    RunLoads();
    // The dump groups bundles by their folder and prints the references of each. The _desc and
    // _mat bundles are left out, and the rest appear in the order of their requests. These files
    // do not exist, yet failed loads are listed because they still hold references.
    bundles.DumpAllBundle();
    EXPECT_THAT(console.Lines(LogType::Info),
                ElementsAre("=========> 当前存在的特效ab", "=========> 当前存在的ui ab", "    ui/a.ab 2",
                            "=========> 当前存在的静态物ab", "=========> 当前存在的巨兽ab", "    objs/things/t.ab 1",
                            "=========> 当前存在的其他ab", "    z.ab 1", "    b.ab 1"));

    GlobalVars::Instance().IS_SMALL = true;
    EXPECT_TRUE(bundles.CheckDependencies("x.ab"));

    const auto startFolder = std::filesystem::current_path();
    // The dump writes to a path with a drive letter, which is an ordinary relative file name here.
    // Changing the working directory makes it land in the test's own folder.
    std::filesystem::current_path(folder.Path());
    bundles.usedAbFiles = {"b", "C", "B", "a"};
    bundles.DumpAllUsedFiles(true);
    std::filesystem::current_path(startFolder);
    // The names are sorted without regard to case. Plain byte order would put B and C before a.
    EXPECT_EQ(ReadFile(folder / "E:\\allFiles.txt"), "a\nb\nB\nC\n");
}

/// Random requests, cancels and releases over a random graph, checked against what each requester was promised.
class ABManagerRandomTest : public ABManagerTest, public WithParamInterface<int> {
protected:
    static constexpr int BUNDLES = 12;
    static constexpr std::size_t REQUESTS = 600;

    struct Request {
        std::string bundle;
        int answers = 0;
        /// Its bundle was disposed of by name, which ends every request for it.
        bool ended = false;
        Handle<Link> held;
    };

    std::string AnyName() { return std::to_string(random() % BUNDLES); }

    Dependencies RandomGraph() {
        Dependencies graph;
        for (int i = 0; i < BUNDLES; ++i) {
            // Half of the bundles need their predecessor and a third need any bundle, so chains,
            // cycles, duplicates and bundles that need themselves all occur.
            std::vector<std::string>& needed = graph[std::to_string(i)];
            if (random() % 2 && i > 0) needed.push_back(std::to_string(i - 1));
            if (random() % 3 == 0) needed.push_back(AnyName());
        }
        return graph;
    }

    void Act() {
        const unsigned choice = random() % 100;
        if (choice < 45) return Ask();
        if (choice < 80) return GiveBack();
        if (choice < 99) return Dispose(AnyName());
        EndRequests([](const Request&) { return true; });
        bundles.DisposeAllBundle();
    }

    void Ask() {
        if (requests.size() == REQUESTS) return;
        // The request is stored before the load, as the answer may come within the call. The
        // callback keeps a reference to it, which stays valid because a deque does not move its
        // elements when it grows at the end.
        Request& request = requests.emplace_back(Request{AnyName(), 0, false, {}});
        bundles.LoadAsset(request.bundle, "link", [this, &request](Object* asset) {
            ++request.answers;
            // An ended request may still be answered, but it no longer owns a reference, so it
            // must not count as a holder.
            if (!request.ended) request.held = dynamic_cast<Link*>(asset);
            while (random() % 3 == 0) Act();
        });
    }

    void GiveBack() {
        const auto holder = std::ranges::find_if(requests, [](const Request& any) { return any.held.Identity(); });
        if (holder == requests.end()) return;
        // The handle is cleared before the reference is returned, because the return may unload
        // the asset and a handle still set would then look like a broken promise.
        holder->held = nullptr;
        bundles.DisposeAsset(holder->bundle, "link");
    }

    void Dispose(const std::string& name) {
        // The requests are marked first, so any callback that runs during the disposal already
        // finds its request ended.
        EndRequests([&](const Request& request) { return request.bundle == name; });
        bundles.DisposeBundle(name);
    }

    void EndRequests(const std::function<bool(const Request&)>& isAffected) {
        for (Request& request : requests) {
            if (!isAffected(request)) continue;
            request.ended = true;
            request.held = nullptr;
        }
    }

    void CheckHeldAssets() {
        for (const Request& request : requests) {
            // Identity tells whether a handle was ever given an asset, even if that asset is gone
            // by now, while the handle itself tests false once the asset is destroyed. A handle
            // with an identity that tests false was therefore unloaded too early.
            if (!request.held.Identity()) continue;
            ASSERT_TRUE(request.held) << request.bundle << " was unloaded while it was held";
        }
    }

    int Unloads(const std::string& name) const {
        // The prefix "abName=" keeps bundle 1 from matching the line of bundle 11.
        const auto isUnload = [&](const std::string& line) { return line.ends_with("abName=" + name); };
        return static_cast<int>(std::ranges::count_if(console.Lines(LogType::Info), isUnload));
    }

    // The seed fixes the sequence of numbers, but callbacks draw from it too, so the timing of the
    // loads can still change which action gets which number.
    std::mt19937 random{static_cast<unsigned>(GetParam())};
    std::deque<Request> requests;
};

TEST_P(ABManagerRandomTest, EveryRequestIsAnsweredOnceAndNoHeldFileIsReadAgain) {
    const Dependencies graph = RandomGraph();
    InitWith(graph);
    GlobalVars::Instance().DEBUG = true;
    // The sixteen seeds run through the limits from 1 to 8 twice.
    bundles.SetKRVTMaxLoadNumPerFrame(1 + GetParam() % 8);
    while (requests.size() < REQUESTS) {
        Act();
        // One step in eight changes what is held back: half of those pick a bundle at random,
        // which may be one that is being read.
        if (random() % 8 == 0) package->Stall(random() % 2 ? AnyName() : "");
        if (random() % 2 == 0) RunFrames();
        std::this_thread::yield();
        ASSERT_NO_FATAL_FAILURE(CheckHeldAssets());
    }
    package->Stall("");
    RunLoads(2 * REQUESTS);

    // A request that was not ended must be answered exactly once. An ended one may have had its
    // answer before or get none, but never two.
    for (const Request& request : requests) EXPECT_THAT(request.answers, AllOf(Le(1), Ge(request.ended ? 0 : 1)));
    bundles.DisposeAllBundle();
    for (const auto& [name, needed] : graph) {
        // Each read must be matched by one unload. A file read again while its bundle was still
        // loaded would make the reads exceed the unloads.
        EXPECT_EQ(package->Reads(name), Unloads(name)) << name;
        EXPECT_FALSE(bundles.IsLoadingRef(name));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ABManagerRandomTest, Range(0, 16));

}  // namespace
}  // namespace marchland
