/*
 * Plays clips by name from a table that arrives through a callback. A request made before that
 * waits, and TakeTable() repeats it. Play() shows the clip and, unless it loops, sets a timed call
 * that starts the follower kept in _nextAnimation.
 */
#include "rendering/animation/animation_control.h"

#include <cmath>

#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/base/console.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "rendering/animation/animation_event_recv.h"

namespace marchland {

void AnimationControl::Describe(TypeTable<AnimationControl>& type) {
    type.Name("AnimationControl")
        .Base<ClipPlayer>()
        .Field<&AnimationControl::animationCfg>("animationCfg")
        .Field<&AnimationControl::aniSpeed>("aniSpeed");
}

void AnimationControl::OnCreate() {
    _animationRecv = GetSceneObject().GetComponent<AnimationEventRecv>();
    // The table may arrive after the control is gone; the handle then tests false and the callback
    // does nothing.
    const Handle<AnimationControl> self = this;
    AnimationDataManager::Instance().LoadAnimationConfig(animationCfg, [self](AnimationDataManager::SharedTable table) {
        if (self) self->TakeTable(std::move(table));
    });
}

void AnimationControl::TakeTable(AnimationDataManager::SharedTable table) {
    Console::Info(animationCfg + ", Load Complete!");
    _animationData = std::move(table);
    if (const auto waiting = std::exchange(_waitingAnm, std::nullopt)) ChangeAnimation(*waiting, _nextAnimation);
}

void AnimationControl::ChangeAnimation(const std::string& animationName, const std::string& nextAct, float,
                                       bool needBlend) {
    // Set before the look-up, because a waiting request gets its follower from here when
    // TakeTable() repeats it.
    _nextAnimation = nextAct;
    if (_animationData) {
        const auto clip = _animationData->find(animationName);
        if (clip != _animationData->end()) return Play(clip->first, clip->second, needBlend);
    }
    // Just one request waits: asking for A and then B before the table is there plays B.
    _waitingAnm = animationName;
    if (GlobalVars::Instance().DEBUG) GameLogger::Log(animationName);
}

void AnimationControl::ChangeAnimation(int id, int nextId, float off, bool needBlend) {
    const AnimationDataManager& actions = AnimationDataManager::Instance();
    const std::optional<ActIdToName> action = actions.GetActIdToName(id), next = actions.GetActIdToName(nextId);
    if (!action) Fail("there is no action with the id {}", id);
    // An unknown nextId is no error; the action's own follower takes its place.
    ChangeAnimation(action->act, next ? next->act : action->nextAct, off, needBlend);
}

void AnimationControl::Play(const std::string& name, const AnimationData& clip, bool needBlend) {
    // For example, a length of 2, a speed of 1.5 and a scene time of 5 give 7.5, which is 1.5 into
    // a pass. The offset is then 0.5, and 7.5 + 0.5 = 8 makes 4 whole passes.
    const float length = clip.Length();
    // With this offset the shader's clock stands at a whole number of passes now.
    ShowClip(clip, length - std::fmod(Service<Clock>().SceneTime() * aniSpeed, length), needBlend);
    if (_animationRecv) _animationRecv->SetMaxAnimationTime(name, length);
    // The previous clip's completion may still be pending, and would start the new clip's follower
    // too early.
    CancelTimedCalls();
    if (!clip.isLoop) CallAfter(length == 0 ? 0 : length / aniSpeed, [this] { AnimationComplete(); });
}

void AnimationControl::AnimationComplete() {
    // The name is moved out first, since ChangeAnimation() overwrites _nextAnimation before it
    // looks the name up.
    if (!_nextAnimation.empty()) ChangeAnimation(std::exchange(_nextAnimation, {}));
}

// The shader, the timing in Play() and the event receiver each use the speed, so all three are
// told.
void AnimationControl::ChangeSpeed(float s) {
    SetShaderSpeed(s);
    aniSpeed = s;
    if (_animationRecv) _animationRecv->SetSpeed(s);
}

}  // namespace marchland
