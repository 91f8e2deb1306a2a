/*
 * Runs a chain of routines, each awaiting the next, through one RoutineRun that remembers the
 * innermost. Awaiting a routine, and the end of an awaited one, move the run along the chain
 * through PassTo(), and Step() resumes the innermost until nothing more is passed on. A timed wait
 * leaves its condition in the run, where IsDue() reads it.
 */
#include "platform/scene/routine.h"

#include "platform/base/console.h"
#include "platform/scene/clock.h"
#include "platform/scene/routine_run.h"

namespace marchland {

void Routine::Call::await_suspend(Frame caller) const noexcept {
    RoutineRun* run = caller.promise().run;
    callee.promise().run = run;
    callee.promise().caller = caller;
    // Nothing is resumed here. The loop in Step() does it, so a long chain does not deepen the
    // stack.
    run->PassTo(callee);
}

void Routine::Call::await_resume() const {
    if (callee && callee.promise().failure) std::rethrow_exception(callee.promise().failure);
}

void Routine::Return::await_suspend(Frame frame) noexcept {
    if (const Frame caller = frame.promise().caller) frame.promise().run->PassTo(caller);
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) { return await_transform(Seconds(0)); }

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    run->waitsForEndOfFrame = true;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds seconds) {
    const Clock& clock = Service<Clock>();
    run->waitsForEndOfFrame = false;
    // Seconds(0.5) awaited in frame 10 at time 2.0 is due from frame 11 on, once the clock has
    // reached 2.5. NextFrame comes here with 0 and so waits for the frame alone.
    run->dueFrame = clock.FrameCount() + 1;
    run->dueTime = clock.Time() + (seconds.length > 0 ? seconds.length : 0);
    return {};
}

RoutineRun::RoutineRun(Routine routine, std::string name)
    : outermost(std::move(routine)), innermost(outermost._frame), name(std::move(name)) {
    innermost.promise().run = this;
}

void RoutineRun::Step() {
    stepping = true;
    do {
        passed = false;
        innermost.resume();
    } while (passed && !ended);
    stepping = false;

    // Taken out first, because Stop() may destroy the frame that holds it.
    const std::exception_ptr failure = innermost.done() ? innermost.promise().failure : nullptr;
    if (ended || outermost._frame.done()) Stop();
    if (failure) Guarded([&] { std::rethrow_exception(failure); });
}

void RoutineRun::Stop() {
    ended = true;
    // A frame cannot be destroyed under its own feet; Step() comes back here.
    if (!stepping) outermost = {};
}

bool RoutineRun::IsDue(bool atEndOfFrame) const {
    if (ended || waitsForEndOfFrame != atEndOfFrame) return false;
    const Clock& clock = Service<Clock>();
    return atEndOfFrame || (clock.FrameCount() >= dueFrame && clock.HasReached(dueTime));
}

void RoutineRun::PassTo(Routine::Frame frame) {
    innermost = frame;
    passed = true;
}

}  // namespace marchland
