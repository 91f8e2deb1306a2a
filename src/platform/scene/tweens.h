#pragma once

#include <list>
#include <optional>

#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/math/vector.h"

namespace marchland {

class Transform;

/// The curves by the numbers that scripts use: after Linear, each family as in, out and in-out.
enum class Ease {
    // clang-format off
    Default = 0, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

/// The share of the way covered after the share `t` of the time. Default, like any unknown number, is OutQuad.
float Eased(Ease ease, float t);

struct MoveTween {
    /// In the world. The move starts from wherever the transform is when the delay is over.
    Vector3 target;
    float duration = 0;
    Ease ease = Ease::Default;
    float delay = 0;
    /// After each step, the last included.
    Callback<> onUpdate;
    Callback<> onComplete;
};

/// Moves transforms over game time, a step each frame. A service. A tween ends silently with its transform.
class Tweens {
public:
    void Move(Transform& transform, MoveTween tween);
    /// Stops the transform's tweens where they are, without completing them.
    void Kill(const Transform& transform);

private:
    friend class Engine;

    struct Running {
        Handle<Transform> transform;
        MoveTween tween;
        std::optional<Vector3> start;
        float elapsed = 0;
    };

    void Advance(float seconds);
    static void Step(Running& running, float seconds);

    std::list<Running> _running;
};

}  // namespace marchland
