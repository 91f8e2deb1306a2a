#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

namespace marchland {

/// Whose processor time is counted: this thread's, the whole process's, or that of the programs it has run to their
/// end.
enum class Threads { This, All, OfChildren };

/// The processor time that the call takes.
double SecondsOf(const std::function<void()>& call, Threads threads = Threads::This);
double Median(std::vector<double> samples);
/// The sample that this share of the others is at most: 0.5 is the median.
double Quantile(std::vector<double> samples, double share);

/// Runs the benchmark's loop, calling `work` and `reference` by turns so that both meet the same load. It reports the
/// counter `ratio`, of the processor times that `threads` spent on each in the fastest tenth of their calls, and the
/// counter `allocations`, for one call of `work`. The label names the target: "at most 2.5 x math.max". Let a call take
/// 50 microseconds or more.
void MeasureRatio(benchmark::State& state, double target, std::string_view referenceName,
                  const std::function<void()>& work, const std::function<void()>& reference,
                  Threads threads = Threads::This);

}  // namespace marchland
