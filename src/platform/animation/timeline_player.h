#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace marchland {

/// Runs through a stretch of game time, and stops by itself at its end. A call that changes nothing sends no event.
class TimelinePlayer final : public Component {
public:
    static void Describe(TypeTable<TimelinePlayer>& type);

    /// From the start, or from where it was paused.
    void Play();
    void Pause();
    /// Goes back to the start.
    void Stop();

    bool IsPlaying() const { return _state == State::Playing; }
    /// The seconds played.
    double Time() const { return _time; }

    /// In seconds.
    float duration = 0;
    bool playOnStart = false;

    Event<TimelinePlayer&> played;
    Event<TimelinePlayer&> paused;
    Event<TimelinePlayer&> stopped;

private:
    enum class State { Stopped, Playing, Paused };

    void OnStart() override;
    void OnFrame() override;

    State _state = State::Stopped;
    double _time = 0;
};

}  // namespace marchland
