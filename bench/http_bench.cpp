/*
 * Times downloads from an nginx server against curl fetching the same files, in wall-clock
 * seconds. Game holds an engine that runs in real time, and its RunUntil steps frames until a
 * condition set by callbacks holds, noting the longest frame and the memory growth. Each round
 * makes a new Game with its own data folder, so no round finds the files of the one before. One
 * benchmark fetches a single large file, the other 300 small bundles through the bundle manager.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/http/web_request.h"
#include "core/services/global_vars.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/device/application.h"
#include "platform/scene/engine.h"
#include "support/bundle_files.h"
#include "support/memory.h"
#include "support/nginx.h"
#include "support/noise.h"

namespace marchland {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr int FRAME_RATE = 30;

double SecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double>(RealClock::now() - start).count();
}

double TimeCurl(const std::string& folder, std::vector<std::string> arguments) {
    // These go in front of the caller's arguments. The fail option turns an HTTP error into a
    // failed exit, noproxy with a star keeps requests off any proxy, and remote-name-all stores
    // each file under its own name in the folder.
    arguments.insert(arguments.begin(), {"curl", "--silent", "--fail", "--noproxy", "*", "--remote-name-all"});
    const auto start = RealClock::now();
    OutputOf({.words = arguments, .folder = folder});
    return SecondsSince(start);
}

/// A download of ours waits for its file to be on the storage before it reports its end, and curl does not: on a
/// machine whose storage is slower than its loopback, that wait decides the ratio.
double SecondsToStore(const std::string& path) {
    const auto start = RealClock::now();
    // fsync waits for the file's unwritten data whoever wrote it, so a read-only descriptor opened
    // after curl has ended is enough.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0 || fsync(file) != 0) Fail("cannot store \"{}\"", path);
    close(file);
    return SecondsSince(start);
}

/// An engine that runs in real time, as the game does.
struct Game {
    Game() {
        engine.targetFrameRate = FRAME_RATE;
        Service<Application>().persistentDataPath = data.Path();
    }

    /// Returns the seconds it took.
    double RunUntil(const std::function<bool()>& condition) {
        const auto start = RealClock::now();
        for (auto frameStart = start; !condition();) {
            engine.RunFrame(engine.WaitForFrame());
            // The exchange starts the next frame's clock where this one's ends, so the time spent
            // in WaitForFrame counts too. A frame of 1/30 s shows as 1 in longest_frame, and one
            // of 50 ms as 1.5.
            longestFrame = std::max(longestFrame, SecondsSince(std::exchange(frameStart, RealClock::now())));
            memoryGrowth = std::max(memoryGrowth, ResidentMegabytes() - memoryAtStart);
        }
        return SecondsSince(start);
    }

    // Declared before the engine, so the folder is made first and removed only after the engine
    // has gone.
    TempFolder data;
    Engine engine;
    /// Taken once the engine is there, so that what a request sets up when it is made counts too.
    const double memoryAtStart = ResidentMegabytes();
    double longestFrame = 0;
    double memoryGrowth = 0;
};

void LargeDownload(benchmark::State& state) {
    const Nginx nginx;
    const std::string piece = Noise(MEGABYTE);
    for (int i = 0; i < 512; ++i) AppendToFile(nginx.root / "draft", piece);
    // Once it is on the disk, it does not compete with what is timed.
    MoveFileOver(nginx.root / "draft", nginx.root / "large.zip");

    double ours = 0;
    double reference = 0;
    double longestFrame = 0;
    double memoryGrowth = 0;
    for (auto _ : state) {
        reference += TimeCurl(TempFolder().Path(), {nginx.Url("large.zip")});

        Game game;
        bool ended = false;
        const auto fail = [&](const std::string& reason) {
            state.SkipWithError(reason.c_str());
            // A failure must also end the wait, or RunUntil would go on for ever.
            ended = true;
        };
        CWebRequest::RequireInstance().DownloadFile(
            nginx.Url("large.zip"), game.data.Path() + "/", [](float, float) {}, fail,
            [&](const std::string&) { ended = true; }, false);
        const double seconds = game.RunUntil([&] { return ended; });
        state.SetIterationTime(seconds);
        ours += seconds;
        longestFrame = std::max(longestFrame, game.longestFrame);
        memoryGrowth = std::max(memoryGrowth, game.memoryGrowth);
    }
    // Once, after the timed runs, so that what it leaves for the storage to do does not slow them.
    const TempFolder folder;
    const double stored = TimeCurl(folder.Path(), {nginx.Url("large.zip")}) + SecondsToStore(folder / "large.zip");

    // Curl's time is on top, so higher is faster: 2 s of curl against 2.5 s of ours gives 0.8.
    state.counters["ratio"] = reference / ours;
    // The stored time is of one run, while ours is a sum over the rounds, so it is multiplied by
    // their number.
    state.counters["ratio_stored"] = stored * static_cast<double>(state.iterations()) / ours;
    state.counters["longest_frame"] = longestFrame * FRAME_RATE;
    state.counters["growth_mb"] = memoryGrowth;
    state.SetLabel(
        "speed against curl: ratio >= 0.7, longest_frame <= 2 frame times, growth_mb < 16; "
        "ratio_stored: against one run of curl and then the wait for its file to be stored");
}
BENCHMARK(LargeDownload)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BundlesFromAColdCache(benchmark::State& state) {
    constexpr int COUNT = 300;
    const Nginx nginx;
    for (int i = 0; i < COUNT; ++i) {
        WriteBundle(nginx.root.Path(), fmt::format("{}.ab", i), {{"data.bytes", Noise(20'000, i)}});
    }

    double ours = 0;
    double reference = 0;
    for (auto _ : state) {
        // curl expands the range itself: [0-299].ab stands for 300 files, fetched side by side.
        reference += TimeCurl(TempFolder().Path(), {"--parallel", nginx.Url(fmt::format("[0-{}].ab", COUNT - 1))});

        Game game;
        ABManager& bundles = ABManager::Instance();
        // With Update hooked into the frame, RunUntil alone keeps the manager going.
        game.engine.At(FramePhase::UiTimers).Add([&] { bundles.Update(); });
        WriteManifest(game.data.Path());
        FileUtil::Instance().SetSearchPath({game.data.Path() + "/"});
        bool ready = false;
        bundles.Init([&] { ready = true; });
        game.RunUntil([&] { return ready; });
        GlobalVars::Instance().IS_SMALL = true;
        GlobalVars::Instance().SMALL_CNDURL = nginx.Url();

        int answered = 0;
        for (int i = 0; i < COUNT; ++i) {
            bundles.LoadBundle(fmt::format("{}.ab", i), [&](const Bundle* bundle) {
                if (!bundle) state.SkipWithError("a bundle did not arrive");
                // A bundle that did not arrive counts as answered too, so that the wait ends.
                ++answered;
            });
        }
        const double seconds = game.RunUntil([&] { return answered == COUNT; });
        state.SetIterationTime(seconds);
        ours += seconds;
        state.counters["longest_frame"] = game.longestFrame * FRAME_RATE;
    }
    // Here our time is on top, unlike in LargeDownload, so lower is faster.
    state.counters["ratio"] = ours / reference;
    // kAvgIterations divides the sum by the rounds, giving the milliseconds of one curl run.
    state.counters["curl_ms"] = benchmark::Counter(reference * 1000, benchmark::Counter::kAvgIterations);
    state.SetLabel("time to fetch, store and load, against curl --parallel fetching alone: no target");
}
BENCHMARK(BundlesFromAColdCache)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marchland
