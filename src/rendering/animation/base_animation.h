#pragma once

#include "rendering/animation/clip_player.h"

namespace marchland {

class MountData;
class TextAsset;

/// The prototype's player. It reads its clips at creation from a text of its own, up to any malformed line, and never
/// completes one: all go round until the next is asked for.
class BaseAnimation final : public ClipPlayer {
public:
    using animationData = AnimationData;

    static void Describe(TypeTable<BaseAnimation>& type);

    /// Plays the clip from `off` seconds in. The name of one that it lacks is written to the console.
    void changeAnimation(const std::string& animationName, float off, bool needBlend);
    void changeSpeed(float s) { SetShaderSpeed(s); }

    Handle<TextAsset> textAsset;
    /// Hears of each change of clip. May be none.
    Handle<MountData> mountdata;

private:
    void OnCreate() override;

    ClipTable dic;
};

}  // namespace marchland
