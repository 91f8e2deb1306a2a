/*
 * Lends out render textures and takes them back for reuse. A target moves between a taken list and
 * an idle list, and each Present ages the idle ones. Targets can also be destroyed from outside,
 * which leaves an empty handle in either list until that step sweeps it out.
 */
#include "platform/graphics/temporary_targets.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

constexpr int IDLE_FRAMES_KEPT = 60;

}  // namespace

TemporaryTargets::TemporaryTargets()
    : _frameEnd(Engine::Current().At(FramePhase::Present).Subscribe([this] { FreeLongIdle(); })) {}

Handle<RenderTexture> TemporaryTargets::Take(const TargetDescription& description) {
    // The search runs from the back, so the target given back last is reused first and the surplus
    // ones can age.
    const auto fitting = std::find_if(_idle.rbegin(), _idle.rend(), [&](const Idle& idle) {
        return idle.target && idle.target->Width() == description.width &&
               idle.target->Height() == description.height && idle.target->Format() == description.format;
    });
    if (fitting == _idle.rend()) return _taken.emplace_back(Make<RenderTexture>(description));

    Handle<RenderTexture> target = std::move(fitting->target);
    // The base() of a reverse iterator is one element further on, hence the step before it.
    _idle.erase(std::next(fitting).base());
    target->filter = description.filter;
    target->wrap = TextureWrap::Clamp;
    return _taken.emplace_back(std::move(target));
}

void TemporaryTargets::GiveBack(RenderTexture& target) {
    if (!GiveBackIfTaken(&target)) Fail("the render texture is not taken from the temporary targets");
}

bool TemporaryTargets::GiveBackIfTaken(RenderTexture* target) {
    // A null target must stop here, because std::erase would match it with the empty handles of
    // destroyed targets.
    if (!target || std::erase(_taken, target) == 0) return false;
    _idle.push_back({target});
    return true;
}

int TemporaryTargets::TakenCount() const {
    return static_cast<int>(std::ssize(_taken) - std::count(_taken.begin(), _taken.end(), nullptr));
}

void TemporaryTargets::FreeLongIdle() {
    for (Idle& idle : _idle) {
        // A target given back starts at 0 and is destroyed at the 61st Present it lies through.
        if (idle.target && ++idle.frames > IDLE_FRAMES_KEPT) idle.target->DestroyNow();
    }
    std::erase_if(_idle, [](const Idle& idle) { return !idle.target; });
    std::erase(_taken, nullptr);
}

ScopedTarget::ScopedTarget(const TargetDescription& description)
    : _target(Service<TemporaryTargets>().Take(description)) {}

ScopedTarget::~ScopedTarget() { Service<TemporaryTargets>().GiveBackIfTaken(_target.Get()); }

}  // namespace marchland
