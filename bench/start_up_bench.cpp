/*
 * Runs the program on a script that quits at once and sets its processor time against that of a
 * bare lua5.4. The two take turns within the loop, so both meet the same load, and the script
 * sends its own peak memory back through its error stream.
 */
#include <algorithm>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "platform/base/text.h"
#include "support/process.h"
#include "support/ratio.h"

namespace marchland {
namespace {

constexpr int TARGET_MEGABYTES = 60;

// A forked child inherits its parent's peak, so the system's account of the child would not do.
constexpr const char* QUIT_AT_ONCE = R"lua(
    io.stderr:write(io.open("/proc/self/status"):read("a"):match("VmHWM:%s*(%d+)"))
    App.Quit(0))lua";

/// Adds the processor time that the program took to `milliseconds`.
Outcome RunTimed(const Command& command, double& milliseconds) {
    Outcome outcome;
    // The system adds a child's time to this count only once the child has ended and been waited
    // for.
    milliseconds += 1000 * SecondsOf([&] { outcome = RunProgram(command); }, Threads::OfChildren);
    return outcome;
}

void PlayAScriptThatQuitsAtOnce(benchmark::State& state) {
    const TempFolder folder;
    folder.Write("game/main.lua", QUIT_AT_ONCE);
    const Command play = Marchland({"play", folder / "game", "--local-test", "--headless", "--data", folder / "data"});
    const Command bareLua{{"lua5.4", "-e", ""}};

    double playTime = 0;
    double luaTime = 0;
    int peakKilobytes = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const Outcome outcome = RunTimed(play, playTime);
        if (outcome.status != 0) return state.SkipWithError(outcome.errors.c_str());
        // The errors hold the peak in kilobytes; value() throws if they do not parse as a number.
        peakKilobytes = std::max(peakKilobytes, ParseInt(outcome.errors).value());

        state.PauseTiming();
        RunTimed(bareLua, luaTime);
        state.ResumeTiming();
    }
    // Both sums cover the same number of runs, so their ratio is also that of the means.
    state.counters["ratio"] = playTime / luaTime;
    state.counters["play_cpu_ms"] = {playTime, benchmark::Counter::kAvgIterations};
    state.counters["lua_cpu_ms"] = {luaTime, benchmark::Counter::kAvgIterations};
    state.counters["resident_MB"] = peakKilobytes / 1024.0;
    state.SetLabel(fmt::format("under {} MB resident; the ratio is to lua5.4 -e ''", TARGET_MEGABYTES));
}
BENCHMARK(PlayAScriptThatQuitsAtOnce)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marchland
