#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/routine.h"

namespace marchland {

/// A started routine with the chain of those it awaits. Only the scene model uses it.
struct RoutineRun {
    RoutineRun(Routine routine, std::string name);

    /// Runs until the next wait or the end.
    void Step();
    void Stop();
    bool IsDue(bool atEndOfFrame) const;
    /// Makes Step() go on in another link of the chain.
    void PassTo(Routine::Frame frame);

    Routine outermost;
    Routine::Frame innermost;
    std::string name;

    // What it waits for.
    bool waitsForEndOfFrame = false;
    std::int64_t dueFrame = 0;
    double dueTime = 0;

    bool passed = false;
    bool stepping = false;
    bool ended = false;
};

}  // namespace marchland
