/*
 * Keeps timers in a list and walks it in each UiTimers phase, calling those that are due; a
 * delayed timer is a per-frame one with a due time, stopped after its call.
 */
#include "platform/ui/timers.h"

#include <cmath>

#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

namespace marchland::ui {

Timers::Timers() : _frame(Engine::Current().At(FramePhase::UiTimers).Subscribe([this] { Walk(); })) {}

Handle<Timer> Timers::EveryFrame(Callback<> callback) {
    Handle<Timer> timer = Make<Timer>();
    timer->_callback = std::move(callback);
    _timers.push_back(timer);
    return timer;
}

Handle<Timer> Timers::After(float seconds, Callback<> callback) {
    if (std::isnan(seconds)) Fail("a timer's delay must be a number");
    Handle<Timer> timer = EveryFrame(std::move(callback));
    timer->_due = Service<Clock>().Time() + seconds;
    return timer;
}

void Timers::Walk() {
    const Clock& clock = Service<Clock>();
    // The count is taken beforehand, so timers added by a callback wait for the next walk, and
    // indexing survives the list's growth.
    for (std::size_t i = 0, count = _timers.size(); i < count; ++i) {
        Timer* timer = _timers[i].Get();
        if (!timer || (timer->_due && !clock.HasReached(*timer->_due))) continue;
        Guarded(timer->_callback);
        if (timer->_due) timer->Stop();
    }
    std::erase(_timers, nullptr);
}

}  // namespace marchland::ui
