#pragma once

#include <optional>

#include "rendering/animation/animation_data_manager.h"
#include "rendering/animation/clip_player.h"

namespace marchland {

class AnimationEventRecv;

/// Plays the clips of a model's table, and tells the event receiver on its object, if there is one, what plays.
/// The table is asked for at creation. Until it has come, the last request waits for it.
class AnimationControl final : public ClipPlayer {
public:
    static void Describe(TypeTable<AnimationControl>& type);

    /// Plays the clip from its start. If it does not loop, `nextAct` follows it, unless that is empty. For a clip that
    /// the table lacks only `nextAct` is taken. `off` has no effect.
    void ChangeAnimation(const std::string& animationName, const std::string& nextAct = {}, float off = 0,
                         bool needBlend = false);
    /// The same for an action. The clip of `nextId` follows if there is such an action, else the action's own next
    /// clip. An Error when `id` is not in the action table.
    void ChangeAnimation(int id, int nextId = 0, float off = 0, bool needBlend = false);

    /// Also of the event clock. A completion that is pending keeps its time.
    void ChangeSpeed(float s);
    /// 0 until ChangeSpeed().
    float GetSpeed() { return ShaderSpeed(); }

    /// The table's asset name.
    std::string animationCfg;
    /// Places a new clip and times its completion. It must match the speed that the shader sees.
    float aniSpeed = 1;

private:
    void OnCreate() override;

    void TakeTable(AnimationDataManager::SharedTable table);
    void Play(const std::string& name, const AnimationData& clip, bool needBlend);
    void AnimationComplete();

    std::optional<std::string> _waitingAnm;
    std::string _nextAnimation;
    AnimationDataManager::SharedTable _animationData;
    Handle<AnimationEventRecv> _animationRecv;
};

}  // namespace marchland
