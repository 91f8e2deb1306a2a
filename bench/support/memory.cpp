/*
 * Reads the kernel's memory figures for this process, and finds what some work needs by resetting
 * the peak before it.
 */
#include "support/memory.h"

#include <fstream>
#include <string>

namespace marchland {
namespace {

double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) continue;
    double kilobytes = 0;
    // A field that is not there leaves 0.
    status >> kilobytes;
    return kilobytes / 1024;
}

double PeakMegabytes() { return StatusMegabytes("VmHWM:"); }

}  // namespace

double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

double MegabytesNeededBy(const std::function<void()>& work) {
    constexpr const char* RESET_PEAK = "5";
    // The temporary closes its file at the semicolon, so the reset is written before the peak is
    // read.
    std::ofstream("/proc/self/clear_refs") << RESET_PEAK;
    const double before = PeakMegabytes();
    work();
    return PeakMegabytes() - before;
}

}  // namespace marchland
