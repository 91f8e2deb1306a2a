#pragma once

#include <cstdint>
#include <string>

namespace marchland {

/// The machine as the system describes it. A service. What the system does not tell is "n/a", or 0.
struct DeviceInfo {
    DeviceInfo();

    std::string model;
    std::string name;
    /// The same in every run on one machine. Nothing else can be learnt from it.
    std::string uniqueIdentifier;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int processorMegahertz = 0;
    int memoryMegabytes = 0;
    bool isHandheld = false;
    bool hasAccelerometer = false;
    bool hasGyroscope = false;
    bool hasAudio = false;
    bool hasLocationService = false;
    bool hasVibration = false;
};

/// This process's memory, in bytes.
struct MemoryUse {
    /// What the heap has handed out.
    std::int64_t allocated = 0;
    /// What the heap has from the system, handed out or not.
    std::int64_t reserved = 0;
};

MemoryUse MeasureMemory();

}  // namespace marchland
