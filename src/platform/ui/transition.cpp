/*
 * Plays keyed tracks on a container and its children. Play() takes a per-frame timer whose
 * Advance() adds the frame's time and has Apply() set each track's value on its target. Once the
 * latest key's time is reached, the timer is stopped and the completion called.
 */
#include "platform/ui/transition.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/ui/container.h"

namespace marchland::ui {
namespace {

/// Forgives the rounding of summed frames.
constexpr float TIME_TOLERANCE = 1e-5f;

Vector2 ValueAt(const std::vector<Transition::Key>& keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Transition::Key::time);
    if (next == keys.begin()) return next->value;
    const Transition::Key& previous = *(next - 1);
    if (next == keys.end()) return previous.value;
    // The divisor is above 0, since `next` is strictly later than `time` and `previous` is not.
    // Keys at 0 and 2 give a share of 0.25 at 0.5.
    const float share = (time - previous.time) / (next->time - previous.time);
    return glm::mix(previous.value, next->value, Eased(next->ease, share));
}

}  // namespace

Transition::Transition(std::string name, Container& owner, std::vector<Track> tracks)
    : name(std::move(name)), _owner(&owner), _tracks(std::move(tracks)) {
    for (const Track& track : _tracks) _length = std::max(_length, track.keys.back().time);
}

void Transition::SetValue(std::string_view label, Vector2 value) {
    if (!IsFinite(Vector3(value, 0))) Fail("the key \"{}\" cannot be ({}, {})", label, value.x, value.y);
    for (Track& track : _tracks) {
        const auto key = std::ranges::find(track.keys, label, &Key::label);
        if (key == track.keys.end() || label.empty()) continue;
        key->value = value;
        return;
    }
    Fail("the transition \"{}\" has no key labelled \"{}\"", name, label);
}

void Transition::Play(Callback<> onComplete) {
    // The timer holds a bare `this` and runs without being held, so one started after destruction
    // would outlive the transition.
    if (IsDestroyed()) return;
    Stop();
    _time = 0;
    _onComplete = std::move(onComplete);
    _timer = Service<Timers>().EveryFrame([this] { Advance(); });
    Apply();
}

void Transition::Stop() {
    if (_timer) _timer->Stop();
    _onComplete = {};
}

void Transition::Advance() {
    _time += DeltaTime();
    const bool isOver = _time + TIME_TOLERANCE >= _length;
    if (isOver) _time = _length;
    Apply();
    if (!isOver) return;
    // Copied before Stop() empties the member, and called last so that it can start a new Play().
    const Callback<> onComplete = _onComplete;
    Stop();
    onComplete();
}

void Transition::Apply() const {
    for (const Track& track : _tracks) {
        // Looked up by name on each pass, so a child that is absent is skipped and one added later
        // is picked up.
        Widget* target = track.target.empty() ? _owner : _owner->FindChild(track.target);
        if (!target) continue;
        const Vector2 value = ValueAt(track.keys, _time);
        switch (track.property) {
            case Property::Position:
                target->SetPosition(value);
                break;
            case Property::Size:
                target->SetSize(value);
                break;
            case Property::Alpha:
                target->SetAlpha(value.x);
                break;
        }
    }
}

}  // namespace marchland::ui
