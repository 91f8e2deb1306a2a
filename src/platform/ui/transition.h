#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/callback.h"
#include "platform/scene/tweens.h"
#include "platform/ui/timers.h"

namespace marchland::ui {

class Container;

/// An animation of a container's children, written in its package. It runs on game time.
class Transition final : public Object {
public:
    enum class Property { Position, Size, Alpha };

    struct Key {
        float time = 0;
        /// Alpha is in x.
        Vector2 value;
        /// Of the way that leads to this key.
        Ease ease = Ease::Default;
        std::string label;
    };

    struct Track {
        /// The name of a child; empty for the container itself.
        std::string target;
        Property property = Property::Position;
        /// At least one, in the order of their times.
        std::vector<Key> keys;
    };

    /// `owner` destroys it.
    Transition(std::string name, Container& owner, std::vector<Track> tracks);

    const std::string name;

    /// Replaces the value of the key that carries the label. An Error when none does.
    void SetValue(std::string_view label, Vector2 value);
    /// From the beginning. A play that is under way is dropped without completing.
    void Play(Callback<> onComplete = {});
    /// Leaves everything where it is, without completing.
    void Stop();
    bool IsPlaying() const { return static_cast<bool>(_timer); }

private:
    void Teardown() override { Stop(); }
    void Advance();
    void Apply() const;

    Container* _owner;
    std::vector<Track> _tracks;
    float _length = 0;
    float _time = 0;
    Handle<Timer> _timer;
    Callback<> _onComplete;
};

}  // namespace marchland::ui
