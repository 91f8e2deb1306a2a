#include "support/ratio.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include <fmt/core.h>
#include <sys/resource.h>

#include "support/allocations.h"

namespace marchland {
namespace {

double ChildrenSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double ProcessorSeconds(Threads threads) {
    if (threads == Threads::OfChildren) return ChildrenSeconds();
    timespec time{};
    clock_gettime(threads == Threads::This ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

double SecondsOf(const std::function<void()>& call, Threads threads) {
    const double start = ProcessorSeconds(threads);
    call();
    return ProcessorSeconds(threads) - start;
}

double Quantile(std::vector<double> samples, double share) {
    const auto place = samples.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), place, samples.end());
    return *place;
}

double Median(std::vector<double> samples) { return Quantile(std::move(samples), 0.5); }

void MeasureRatio(benchmark::State& state, double target, std::string_view referenceName,
                  const std::function<void()>& work, const std::function<void()>& reference, Threads threads) {
    // What only a first call does, such as filling a cache, is not what is compared.
    work();
    reference();

    std::vector<double> workTimes;
    std::vector<double> referenceTimes;
    std::int64_t allocations = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const std::int64_t before = AllocationCount();
        const double seconds = SecondsOf(work, threads);
        allocations += AllocationCount() - before;
        workTimes.push_back(seconds);

        state.PauseTiming();
        referenceTimes.push_back(SecondsOf(reference, threads));
        state.ResumeTiming();
    }
    // Other programs only ever add to a call's processor time: a core that shares its unit with a busy neighbour runs
    // at two thirds of its speed. On a busy machine the times fall into two heaps, and a median may land in either one
    // for the work and in the other for the reference; the fastest tenth of each is the call's own cost.
    constexpr double FASTEST = 0.1;
    state.counters["ratio"] = Quantile(workTimes, FASTEST) / Quantile(referenceTimes, FASTEST);
    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
    state.SetLabel(fmt::format("at most {} x {}", target, referenceName));
}

}  // namespace marchland
