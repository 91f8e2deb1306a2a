#include <benchmark/benchmark.h>

#include "platform/base/heap_margin.h"

// As the program's own start does, so that frames are timed as they run in it.
int main(int count, char** arguments) {
    marchland::KeepHeapMargin();
    benchmark::Initialize(&count, arguments);
    if (benchmark::ReportUnrecognizedArguments(count, arguments)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
