#pragma once

#include <functional>
#include <future>
#include <memory>

#include "platform/scene/routine.h"

namespace marchland {

/// `co_await OffThread(work)` does the work on another thread and goes on in a later frame, once it is done. Its
/// failure is thrown there. The work may use the locals of the routine that waits, because stopping that routine waits
/// for the work; it must not touch objects, handles or services.
Routine OffThread(std::function<void()> work);

/// Work on another thread that its owner looks in on, frame by frame, rather than waits for. Dropping it withdraws the
/// work when it has not begun, and waits for its end when it has. The work may touch what OffThread's may.
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work);
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob();

    bool IsDone() const;
    /// Waits for the end, and throws the work's failure. Once only.
    void Finish();

private:
    std::shared_ptr<std::packaged_task<void()>> _task;
    std::future<void> _result;
};

/// A service.
struct OffThreadSwitches {
    /// The next frame waits for the work, for runs that must not depend on the speed of the machine.
    bool takesOneFrame = false;
};

}  // namespace marchland
