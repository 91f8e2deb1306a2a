#pragma once

#include <array>
#include <utility>

namespace marchland {

/// What the main thread spends its time on, for a measuring run.
enum class WorkPart { Reading, Decoding, Building, Shadows, COUNT };

/// Processor time of the main thread, summed by part until it is taken. A service that only a measuring run makes;
/// without it a `TimedPart` costs a look-up. A part that runs inside another is charged to itself alone.
class WorkLedger {
public:
    using Seconds = std::array<double, static_cast<int>(WorkPart::COUNT)>;

    /// The time of each part since the last call.
    Seconds Take();

private:
    friend class TimedPart;

    /// Charges the time since the last switch to the part that ran, and returns the one that now runs.
    WorkPart* Switch(WorkPart* next);

    Seconds _spent{};
    WorkPart* _running = nullptr;
    double _since = 0;
};

/// Charges the time of its scope to a part, while a ledger exists.
class TimedPart {
public:
    explicit TimedPart(WorkPart part);
    TimedPart(const TimedPart&) = delete;
    TimedPart& operator=(const TimedPart&) = delete;
    ~TimedPart();

private:
    WorkPart _part;
    WorkLedger* _ledger;
    WorkPart* _outer = nullptr;
};

}  // namespace marchland
