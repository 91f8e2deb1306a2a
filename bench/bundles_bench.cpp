/*
 * Times the loading of asset bundles, and the use of loaded ones, against libzip reading the same
 * files. Bundles writes the files and their manifest to a temporary folder and starts the manager;
 * Load then asks for assets and runs frames until all callbacks have come. The manager and
 * FileUtil are singletons, so LoadAndRelease empties them after each round, or the next would time
 * cached bundles. The last two benchmarks load one bundle beforehand and time repeated requests
 * for it.
 */
#include <zip.h>

#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/pool/object_pool_item.h"
#include "core/pool/object_pool_manager.h"
#include "platform/base/error.h"
#include "platform/scene/engine.h"
#include "support/bundle_files.h"
#include "support/ratio.h"
#include "support/temp_folder.h"

namespace marchland {
namespace {

constexpr int FEW = 2'000;
// Ten times FEW, so loading at linear cost gives a ratio near 10, under the 12 that
// LoadTenTimesAsMany passes.
constexpr int MANY = 20'000;
constexpr int REPEATS = 1'000;

/// An engine with a folder of small bundles, each of a text and a template, and a bundle manager that is ready.
class Bundles {
public:
    explicit Bundles(int count) {
        std::string text;
        for (int line = 0; line < 64; ++line) text += fmt::format("line {} of {}\n", line, line * line);
        const BundleAssets assets{{"a.txt", text}, {"Scout", R"({"type": "Template", "object": {}})"}};
        std::map<std::string, std::vector<std::string>> manifest;
        for (int i = 0; i < count; ++i) {
            _names.push_back(fmt::format("tiles/{}.ab", i));
            _paths.push_back(WriteBundle(_folder.Path(), _names.back(), assets));
            manifest[_names.back()] = {};
        }
        WriteManifest(_folder.Path(), std::move(manifest));
        FileUtil::Instance().SetSearchPath({_folder.Path() + "/"});

        bool ready = false;
        ABManager::Instance().Init([&] { ready = true; });
        while (!ready) RunFrame();
    }

    void Load(int count) {
        int waiting = count;
        for (int i = 0; i < count; ++i) {
            // Each callback counts down a local by reference, so Load must not return before the
            // last one has run. The count may not exceed the number of bundles made.
            ABManager::Instance().LoadAsset(_names[i], "a.txt", [&](Object*) { --waiting; });
        }
        while (waiting > 0) RunFrame();
    }

    /// Leaves nothing cached for the next round, and pays for the unloading, as the reference pays for its closing.
    void LoadAndRelease(int count) {
        Load(count);
        ABManager::Instance().DisposeAllBundle();
        ABManager::Instance().Clear();
        FileUtil::Instance().ClearCachePath();
        RunFrame();
    }

    void ReadWithLibzip(int count) const {
        for (int i = 0; i < count; ++i) {
            zip_t* archive = zip_open(_paths[i].c_str(), ZIP_RDONLY, nullptr);
            zip_file_t* entry = zip_fopen(archive, "a.txt", 0);
            char bytes[4096];
            if (zip_fread(entry, bytes, sizeof bytes) <= 0) Fail("cannot read {}", _paths[i]);
            zip_fclose(entry);
            zip_discard(archive);
        }
    }

    const std::string& FirstName() const { return _names.front(); }

    /// A game sleeps between its frames while the worker reads.
    void RunFrame() {
        // The wait comes before the frame and Update, so that what the worker has finished can be
        // handed over in this same call.
        BundleLoad::WaitForAll();
        _engine.RunFrame(0.02f);
        ABManager::Instance().Update();
    }

private:
    TempFolder _folder;
    Engine _engine;
    std::vector<std::string> _names;
    std::vector<std::string> _paths;
};

void LoadSmallBundles(benchmark::State& state) {
    Bundles bundles(FEW);
    MeasureRatio(
        state, 2, "libzip alone", [&] { bundles.LoadAndRelease(FEW); }, [&] { bundles.ReadWithLibzip(FEW); },
        Threads::All);
}
BENCHMARK(LoadSmallBundles)->Unit(benchmark::kMillisecond)->Iterations(21);

void LoadTenTimesAsMany(benchmark::State& state) {
    Bundles bundles(MANY);
    ABManager::Instance().SetKRVTMaxLoadNumPerFrame(MANY);
    MeasureRatio(
        state, 12, "2,000 bundles", [&] { bundles.LoadAndRelease(MANY); }, [&] { bundles.LoadAndRelease(FEW); },
        Threads::All);
}
BENCHMARK(LoadTenTimesAsMany)->Unit(benchmark::kMillisecond)->Iterations(7);

/// Each of these is timed a thousand at a time, so its microseconds are the nanoseconds of one.
void MeasureAgainstLoading(benchmark::State& state, const std::function<void(const std::string& bundle)>& operation) {
    Bundles bundles(REPEATS);
    // Loads the first bundle, the one that the operation is given, so that no round of repeat pays
    // for reading it.
    bundles.Load(1);
    const auto repeat = [&] {
        for (int i = 0; i < REPEATS; ++i) operation(bundles.FirstName());
        // One frame ends each round of 1,000, so work that the operations put off is timed with
        // them.
        bundles.RunFrame();
    };
    MeasureRatio(state, 1, "reading a bundle with libzip", repeat, [&] { bundles.ReadWithLibzip(REPEATS); });
}

void RequestLoadedBundle(benchmark::State& state) {
    const ABManager::BundleCallback callback = [](Bundle* bundle) { benchmark::DoNotOptimize(bundle); };
    MeasureAgainstLoading(state,
                          [&](const std::string& bundle) { ABManager::Instance().LoadBundle(bundle, callback); });
}
BENCHMARK(RequestLoadedBundle)->Unit(benchmark::kMicrosecond)->Iterations(51);

void PoolRoundTrip(benchmark::State& state) {
    const ObjectPoolManager::ObjectCallback giveBack = [](SceneObject* object) {
        // Hands the object back as soon as it is received, so the rounds do not pile up objects
        // taken from the pool.
        object->RequireComponent<ObjectPoolItem>().Recycle();
    };
    MeasureAgainstLoading(state, [&](const std::string& bundle) {
        ObjectPoolManager::GetInstance().GetObjFromPool(bundle, "Scout", 1, giveBack);
    });
}
BENCHMARK(PoolRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(51);

}  // namespace
}  // namespace marchland
