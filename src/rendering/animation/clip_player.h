#pragma once

#include "platform/scene/component.h"
#include "rendering/animation/clip_table.h"

namespace marchland {

class Renderer;
class ValueBlock;

/// What the two animation players share. The model's shader moves the vertices; a player only tells it what to play,
/// through eight overrides of the renderer on its object. The shader's place in a clip is
/// (scene time x "_Speed" + "_AnimOff") modulo the clip's length, so a clip that just plays needs no work here.
/// Whatever reads or writes those values is an Error on an object without a renderer.
class ClipPlayer : public Component {
public:
    static void Describe(TypeTable<ClipPlayer>& type);

    /// Takes each frame's time off the offset until Resume(), which holds the pose at speed 1.
    void Frezz() { isFrezz = true; }
    void Resume() { isFrezz = false; }

    /// How much of a cross-fade passes in a second.
    float blendSpeed = 3;

protected:
    /// Makes it the current clip. With `needBlend` the one before fades out.
    void ShowClip(const AnimationData& clip, float offset, bool needBlend);
    /// Also raises the offset by the scene time times the gain in speed.
    void SetShaderSpeed(float speed);
    /// 0 until it is set.
    float ShaderSpeed();

private:
    void OnFrame() override;

    ValueBlock& Values();
    void HoldPose();
    void AdvanceBlend();

    Handle<Renderer> render;
    bool isFrezz = false;
    bool isBlend = false;
};

}  // namespace marchland
