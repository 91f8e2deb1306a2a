/*
 * Charges the thread's processor time to the innermost running part. A TimedPart switches to its
 * own part when it is made and back to the one it interrupted when it ends, so scopes must end in
 * the reverse order of their start.
 */
#include "platform/base/work_ledger.h"

#include <ctime>

#include "platform/base/service.h"

namespace marchland {
namespace {

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

WorkLedger::Seconds WorkLedger::Take() {
    // Switching to the part that already runs charges it up to now, so the sums are complete and
    // the part runs on.
    Switch(_running);
    return std::exchange(_spent, {});
}

WorkPart* WorkLedger::Switch(WorkPart* next) {
    const double now = ThreadSeconds();
    if (_running) _spent[static_cast<int>(*_running)] += now - _since;
    _since = now;
    return std::exchange(_running, next);
}

TimedPart::TimedPart(WorkPart part) : _part(part), _ledger(ExistingService<WorkLedger>()) {
    if (_ledger) _outer = _ledger->Switch(&_part);
}

TimedPart::~TimedPart() {
    if (_ledger) _ledger->Switch(_outer);
}

}  // namespace marchland
