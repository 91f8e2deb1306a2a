#pragma once

#include <optional>
#include <vector>

#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/base/object.h"

namespace marchland::ui {

/// Runs until it is stopped or done, whether or not anyone holds it. Then it is destroyed.
class Timer final : public Object {
public:
    /// Safe from inside its own callback, and when it has already ended.
    void Stop() { DestroyNow(); }

private:
    friend class Timers;

    void Teardown() override { _callback = {}; }

    Callback<> _callback;
    /// None for one that runs every frame.
    std::optional<double> _due;
};

/// Calls on game time that belong to no scene object. A service. A timer first takes part in the next walk, and one
/// whose callback throws goes on after a console exception line.
class Timers {
public:
    Timers();

    Handle<Timer> EveryFrame(Callback<> callback);
    /// Once. An Error when the time is not a number.
    Handle<Timer> After(float seconds, Callback<> callback);

private:
    void Walk();

    std::vector<Handle<Timer>> _timers;
    Subscription _frame;
};

}  // namespace marchland::ui
