/*
 * Counts game time while playing. Play, Pause and Stop change the state before they send their
 * event, so a listener already sees the new state.
 */
#include "platform/animation/timeline_player.h"

#include "platform/scene/clock.h"
#include "platform/scene/type_table.h"

namespace marchland {

void TimelinePlayer::Describe(TypeTable<TimelinePlayer>& type) {
    type.Name("TimelinePlayer")
        .Field<&TimelinePlayer::duration>("duration")
        .Field<&TimelinePlayer::playOnStart>("playOnStart");
}

void TimelinePlayer::Play() {
    if (_state == State::Playing) return;
    _state = State::Playing;
    played.Emit(*this);
}

void TimelinePlayer::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    paused.Emit(*this);
}

void TimelinePlayer::Stop() {
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    _time = 0;
    stopped.Emit(*this);
}

void TimelinePlayer::OnStart() {
    if (playOnStart) Play();
}

void TimelinePlayer::OnFrame() {
    if (!IsPlaying()) return;
    _time += DeltaTime();
    // The slack keeps a rounding error from costing one more frame. Written as a negation, so that
    // a duration that is not a number stops it too.
    if (!(_time + Clock::SLACK < duration)) Stop();
}

}  // namespace marchland
