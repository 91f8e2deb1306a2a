#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/math/vector.h"

namespace marchland {

class Transform;

/// A call, by name, that a clip makes on the animated object as it passes a moment.
struct ClipEvent {
    static void Describe(TypeTable<ClipEvent>& type);

    struct Argument {
        using Value = std::variant<std::monostate, int, std::string>;
        Value value;
    };

    float time = 0;
    std::string function;
    Argument argument;
};

/// A component that also derives from this hears the clip events of the animator on its object.
class ClipEventReceiver {
public:
    /// Passes over the functions that it does not have.
    virtual void OnClipEvent(const ClipEvent& event) = 0;

protected:
    ~ClipEventReceiver() = default;
};

/// A named stretch of time in which transforms move and events fall.
class AnimationClip final : public Asset {
public:
    struct Key {
        static void Describe(TypeTable<Key>& type);

        float time = 0;
        Vector3 value;
    };

    /// The local pose of one transform, running straight from key to key. What has no keys is left alone.
    struct Track {
        static void Describe(TypeTable<Track>& type);

        /// From the animated object; empty for itself.
        std::string path;
        std::vector<Key> position;
        /// Euler angles, so two keys can make a full turn.
        std::vector<Key> rotation;
        std::vector<Key> scale;
    };

    static void Describe(TypeTable<AnimationClip>& type);

    /// In seconds, above 0.
    float Length() const { return _length; }
    bool Loops() const { return _loop; }
    /// By time.
    const std::vector<ClipEvent>& Events() const { return _events; }

    /// Poses the object as at that second. A track whose transform is missing is passed over.
    void Pose(Transform& root, float time) const;

private:
    void Finish();

    float _length = 1;
    bool _loop = false;
    std::vector<Track> _tracks;
    std::vector<ClipEvent> _events;
};

}  // namespace marchland
