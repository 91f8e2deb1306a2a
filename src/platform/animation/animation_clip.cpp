/*
 * Reads clips from documents and poses transforms by them. Finish checks the times and sorts the
 * events and keys; Pose depends on that order, because ValueAt finds its keys by binary search.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

using Key = AnimationClip::Key;

// Needs at least one key, which Pose checks before each call. Before the first key and after the
// last, the value of that key holds. With keys of 0 at 1 s and 10 at 3 s, the time 1.5 gives the
// fraction 0.25 and so 2.5.
Vector3 ValueAt(const std::vector<Key>& keys, float time) {
    // The first key strictly later than `time`. Its time is therefore above that of the key before
    // it, and the division below is never by zero, even when two keys share a moment.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end()) return last.value;
    return glm::mix(last.value, next->value, (time - last.time) / (next->time - last.time));
}

}  // namespace

// Text is kept as a string; any other value is read as an int.
static void ReadField(ClipEvent::Argument& field, const Json& value, References&) {
    if (value.IsText()) {
        field.value = value.AsText();
    } else {
        field.value = value.AsInt();
    }
}

void ClipEvent::Describe(TypeTable<ClipEvent>& type) {
    type.Name("ClipEvent")
        .Field<&ClipEvent::time>("time")
        .Field<&ClipEvent::function>("function")
        .Field<&ClipEvent::argument>("argument");
}

void AnimationClip::Key::Describe(TypeTable<Key>& type) {
    type.Name("Key").Field<&Key::time>("time").Field<&Key::value>("value");
}

void AnimationClip::Track::Describe(TypeTable<Track>& type) {
    type.Name("Track")
        .Field<&Track::path>("path")
        .Field<&Track::position>("position")
        .Field<&Track::rotation>("rotation")
        .Field<&Track::scale>("scale");
}

void AnimationClip::Describe(TypeTable<AnimationClip>& type) {
    type.Name("AnimationClip")
        .Field<&AnimationClip::name>("name")
        .Field<&AnimationClip::_length>("length")
        .Field<&AnimationClip::_loop>("loop")
        .Field<&AnimationClip::_tracks>("tracks")
        .Field<&AnimationClip::_events>("events")
        .Finish<&AnimationClip::Finish>();
}

void AnimationClip::Pose(Transform& root, float time) const {
    for (const Track& track : _tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        if (!track.position.empty()) target->SetLocalPosition(ValueAt(track.position, time));
        if (!track.rotation.empty()) target->SetLocalAngles(ValueAt(track.rotation, time));
        if (!track.scale.empty()) target->SetLocalScale(ValueAt(track.scale, time));
    }
}

void AnimationClip::Finish() {
    if (_length <= 0) Fail("length: {} is not above 0", _length);
    for (const ClipEvent& event : _events) {
        // Both ends are allowed: the animator also sends an event at 0 or at exactly the length.
        if (event.time < 0 || event.time > _length) Fail("events: the time {} lies outside the clip", event.time);
    }
    // Stable, so events at the same moment keep the order of the document.
    std::ranges::stable_sort(_events, {}, &ClipEvent::time);
    for (Track& track : _tracks) {
        for (auto* keys : {&track.position, &track.rotation, &track.scale}) {
            std::ranges::stable_sort(*keys, {}, &Key::time);
        }
    }
}

}  // namespace marchland
