/*
 * Writes clip range, offset, speed and blend into the renderer's overrides. These are also the
 * player's memory: the methods read the present values back from there, and the object itself only
 * keeps flags for a held pose and a running fade.
 */
#include "rendering/animation/clip_player.h"

#include <cmath>

#include "platform/graphics/renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

const ValueId ANIM_START("_AnimStart");
const ValueId ANIM_END("_AnimEnd");
const ValueId ANIM_OFF("_AnimOff");
const ValueId SPEED("_Speed");
const ValueId OLD_ANIM_START("_OldAnimStart");
const ValueId OLD_ANIM_END("_OldAnimEnd");
const ValueId OLD_ANIM_OFF("_OldAnimOff");
const ValueId BLEND("_Blend");

/// An offset that is not finite, as that of a clip without length, would make the model vanish.
void SetOffset(ValueBlock& values, float offset) { values.Set(ANIM_OFF, std::isfinite(offset) ? offset : 0); }

}  // namespace

void ClipPlayer::Describe(TypeTable<ClipPlayer>& type) {
    type.Name("ClipPlayer").Field<&ClipPlayer::blendSpeed>("blendSpeed");
}

void ClipPlayer::ShowClip(const AnimationData& clip, float offset, bool needBlend) {
    ValueBlock& values = Values();
    if (needBlend) {
        // The present clip has to be copied before the lines below overwrite it. A blend that
        // starts during another fades out the clip shown last and drops the older one.
        values.Set(OLD_ANIM_START, values.GetFloat(ANIM_START));
        values.Set(OLD_ANIM_END, values.GetFloat(ANIM_END));
        values.Set(OLD_ANIM_OFF, values.GetFloat(ANIM_OFF));
        values.Set(BLEND, 0.0f);
        isBlend = true;
    }
    values.Set(ANIM_START, clip.startNum);
    values.Set(ANIM_END, clip.endNum);
    SetOffset(values, offset);
}

void ClipPlayer::SetShaderSpeed(float speed) {
    ValueBlock& values = Values();
    SetOffset(values, values.GetFloat(ANIM_OFF) + Service<Clock>().SceneTime() * (speed - values.GetFloat(SPEED)));
    values.Set(SPEED, speed);
}

float ClipPlayer::ShaderSpeed() { return Values().GetFloat(SPEED); }

void ClipPlayer::OnFrame() {
    if (isFrezz) HoldPose();
    if (isBlend) AdvanceBlend();
}

ValueBlock& ClipPlayer::Values() {
    // Looked up at first use and then kept.
    if (!render) render = &GetSceneObject().RequireComponent<Renderer>();
    return render->overrides;
}

void ClipPlayer::HoldPose() {
    ValueBlock& values = Values();
    // At speed 1 the scene time and the offset cancel out: as the time goes from 4 to 4.1, an
    // offset of -2 becomes -2.1, and the place stays 2.
    SetOffset(values, values.GetFloat(ANIM_OFF) - DeltaTime());
}

void ClipPlayer::AdvanceBlend() {
    ValueBlock& values = Values();
    const float blend = values.GetFloat(BLEND) + DeltaTime() * blendSpeed;
    // The slack ends the fade when rounding leaves the sum just short of 1, and exactly 1 is then
    // written. At a blendSpeed of 3 a fade takes a third of a second.
    isBlend = blend + Clock::SLACK < 1;
    values.Set(BLEND, isBlend ? blend : 1);
}

}  // namespace marchland
