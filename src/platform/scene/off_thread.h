#pragma once

#include <functional>

#include "platform/scene/routine.h"

namespace marchland {

/// `co_await OffThread(work)` does the work on another thread and goes on in a later frame, once it is done. Its
/// failure is thrown there. The work may use the locals of the routine that waits, because stopping that routine waits
/// for the work; it must not touch objects, handles or services.
Routine OffThread(std::function<void()> work);

/// A service.
struct OffThreadSwitches {
    /// The next frame waits for the work, for runs that must not depend on the speed of the machine.
    bool takesOneFrame = false;
};

}  // namespace marchland
