#pragma once

#include "platform/base/callback.h"
#include "platform/base/object.h"

namespace marchland::ui {

/// Runs until it is stopped or done, whether or not anyone holds it.
class Timer final : public Object {
public:
    /// Safe from inside its own callback, and when it has already ended.
    void Stop();
};

/// Calls on game time that belong to no scene object. A service. A timer first takes part in the next walk, and one
/// whose callback throws goes on after a console exception line.
class Timers {
public:
    Timers();

    Handle<Timer> EveryFrame(Callback<> callback);
    /// Once.
    Handle<Timer> After(float seconds, Callback<> callback);
};

}  // namespace marchland::ui
