#include "platform/device/device_info.h"

#include <algorithm>
#include <thread>

#include <glob.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/md5.h"
#include "platform/base/object.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

/// Empty when this machine has no such file, or keeps it from us.
std::string SystemText(const std::string& path) {
    if (!IsFile(path)) return {};
    try {
        const std::string text = ReadFile(path);
        return std::string(Trim(Split(text, '\0').front()));
    } catch (const Error&) {
        return {};
    }
}

/// The value in the first line of the form "name: value" or "name="value"".
std::string ValueIn(std::string_view lines, std::string_view name) {
    for (const std::string_view line : Split(lines, '\n')) {
        const std::size_t separator = line.find_first_of(":=");
        if (separator != line.npos && Trim(line.substr(0, separator)) == name) {
            return ReplaceAll(Trim(line.substr(separator + 1)), "\"", "");
        }
    }
    return {};
}

std::string FirstKnown(std::initializer_list<std::string> candidates) {
    for (const std::string& candidate : candidates) {
        if (!candidate.empty()) return candidate;
    }
    return "n/a";
}

bool AnyPathMatches(const char* pattern) {
    glob_t matches{};
    const bool any = glob(pattern, GLOB_NOSORT, nullptr, &matches) == 0;
    globfree(&matches);
    return any;
}

int Megahertz(std::string_view processors) {
    const auto kilohertz = ParseInt(SystemText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    return kilohertz ? *kilohertz / 1000 : static_cast<int>(ParseFloat(ValueIn(processors, "cpu MHz")).value_or(0));
}

bool IsHandheld() {
    // The numbers by which a machine's firmware says "hand held" and "tablet".
    const std::string chassis = SystemText("/sys/class/dmi/id/chassis_type");
    const std::string declared = SystemText("/proc/device-tree/chassis-type");
    return chassis == "11" || chassis == "30" || declared == "handset" || declared == "tablet";
}

}  // namespace

DeviceInfo::DeviceInfo() {
    utsname system{};
    uname(&system);
    const std::string processors = SystemText("/proc/cpuinfo");

    model = FirstKnown({SystemText("/sys/class/dmi/id/product_name"), SystemText("/proc/device-tree/model")});
    name = FirstKnown({system.nodename});
    // The machine's own id is confidential, so only a digest that is particular to this program leaves here.
    uniqueIdentifier = Md5Hex("marchland " + FirstKnown({SystemText("/etc/machine-id"), name}));
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    if (const std::string release = ValueIn(SystemText("/etc/os-release"), "PRETTY_NAME"); !release.empty()) {
        operatingSystem += ", " + release;
    }
    processorType = FirstKnown({ValueIn(processors, "model name"), ValueIn(processors, "Hardware"), system.machine});
    processorCount = static_cast<int>(std::thread::hardware_concurrency());
    processorMegahertz = Megahertz(processors);
    memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
    isHandheld = IsHandheld();
    hasAccelerometer = AnyPathMatches("/sys/bus/iio/devices/*/in_accel_x_raw");
    hasGyroscope = AnyPathMatches("/sys/bus/iio/devices/*/in_anglvel_x_raw");
    hasAudio = AnyPathMatches("/dev/snd/pcm*p");
    hasLocationService = AnyPathMatches("/dev/gnss*");
    hasVibration = AnyPathMatches("/sys/class/*/vibrator");
}

MemoryUse MeasureMemory() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped on their own, outside the arenas, and so are the chunks that hold objects.
    return {static_cast<std::int64_t>(heap.uordblks + heap.hblkhd) + Object::BlockBytesInUse(),
            static_cast<std::int64_t>(heap.arena + heap.hblkhd) + Object::ChunkBytes()};
}

}  // namespace marchland
