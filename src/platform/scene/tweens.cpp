/*
 * Runs moves as a list of records that Advance() steps in turn, each placing its transform between
 * start and target along an eased curve. A null transform marks a record as over, be it by arrival
 * or by Kill(). Advance() removes such records only after its loop, so that callbacks may call
 * Move() and Kill() meanwhile.
 */
#include "platform/scene/tweens.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/scene/transform.h"

namespace marchland {

float Eased(Ease ease, float t) {
    using Curve = float (*)(const float&);
    // The "in" curve of each family, from which the other two follow.
    static constexpr Curve EASE_IN[] = {
        glm::sineEaseIn,        glm::quadraticEaseIn, glm::cubicEaseIn,   glm::quarticEaseIn, glm::quinticEaseIn,
        glm::exponentialEaseIn, glm::circularEaseIn,  glm::elasticEaseIn, glm::backEaseIn,    glm::bounceEaseIn};
    t = Clamp01(t);
    if (ease == Ease::Linear || t == 0 || t == 1) return t;
    // Default lies below InSine and so becomes OutQuad. Linear lies there too, and has to be
    // returned before this line.
    if (ease < Ease::InSine || ease > Ease::InOutBounce) ease = Ease::OutQuad;

    const int number = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    // InOutCubic comes 8 places after InSine: 8 / 3 = 2 picks the cubic curve, and 8 % 3 = 2 its
    // in-out form.
    const Curve in = EASE_IN[number / 3];
    if (number % 3 == 0) return in(t);
    if (number % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

void Tweens::Move(Transform& transform, MoveTween tween) {
    if (!IsFinite(tween.target) || std::isnan(tween.duration) || std::isnan(tween.delay)) {
        Fail("the target, duration and delay of a tween must be numbers");
    }
    // Elapsed time below zero is delay still to run; a negative delay counts as none.
    const float elapsed = -std::max(tween.delay, 0.0f);
    _running.push_back({&transform, std::move(tween), std::nullopt, elapsed});
}

void Tweens::Kill(const Transform& transform) {
    for (Running& running : _running) {
        if (running.transform == &transform) running.transform = nullptr;
    }
}

void Tweens::Advance(float seconds) {
    // Those that a callback starts lie behind the count, and take their first step in the next frame.
    auto running = _running.begin();
    for (std::size_t left = _running.size(); left > 0; --left, ++running) {
        if (running->transform) Step(*running, seconds);
    }
    _running.remove_if([](const Running& ended) { return !ended.transform; });
}

void Tweens::Step(Running& running, float seconds) {
    const MoveTween& tween = running.tween;
    running.elapsed += seconds;
    if (running.elapsed < 0) return;
    if (!running.start) running.start = running.transform->Position();

    // The margin absorbs rounding in the summed frame times. A duration of 0 arrives at once, and
    // so is never divided by.
    const bool arrives = running.elapsed + 1e-5f >= tween.duration;
    running.transform->SetPosition(
        arrives ? tween.target
                : glm::mix(*running.start, tween.target, Eased(tween.ease, running.elapsed / tween.duration)));
    Guarded(tween.onUpdate);
    // `onUpdate` may have killed the tween, which then must not complete.
    if (arrives && running.transform) {
        running.transform = nullptr;
        Guarded(tween.onComplete);
    }
}

}  // namespace marchland
