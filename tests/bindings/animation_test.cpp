/*
 * Drives animation and effect components from Lua and reads the results back as script values.
 * Each test builds its objects in a script, lets frames pass so that the components can act, and
 * then evaluates globals that the script left behind.
 */
#include "bindings/script_test.h"
#include "platform/graphics/graphics.h"
#include "rendering/animation/animation_types.h"
#include "rendering/effects/effect_types.h"

namespace marchland {
namespace {

class AnimationScripts : public ScriptTest {
protected:
    AnimationScripts() {
        RegisterGraphicsTypes();
        RegisterAnimationTypes();
        RegisterEffectTypes();
    }
};

// The string "3" and the number 3 must reach different callbacks, although Lua converts freely
// between the two. LookAt is likewise called with a vector and with three numbers, and the unit
// ends up facing the direction of the later call.
TEST_F(AnimationScripts, OverloadsAreToldApartByTheirArguments) {
    RunScript(R"(
        heard, unit = "", SceneObject.new("Unit")
        local events = unit:AddComponent("AnimationEventRecv")
        events:SetLuaCallback(function(name) heard = heard .. " name:" .. name end)
        events:SetLuaIntCallback(function(id) heard = heard .. " id:" .. id end)
        events:AnimationEvent("3")
        events:AnimationEvent(3)
        local turner = unit:AddComponent("LookAtSmooth")
        turner:LookAt(Vector3.new(0, 0, -1))
        turner:LookAt(1, 0, 0))");
    RunFrames(2, 1);
    EXPECT_EQ(Eval<std::string>("heard"), " name:3 id:3");
    EXPECT_THAT(Eval<Vector3>("unit.transform.forward"), Near(WORLD_RIGHT));
}

TEST_F(AnimationScripts, ACaptureRoutineMayOutliveItsEffect) {
    RunScript(R"(
        effect = SceneObject.new("Blur"):AddComponent("ScreenBlurEffect")
        effect:EnableBlurRender(BlurType.ScreenShot)
        routine = effect:CaptureBlur())");
    // A new BlurData is refused as it stands, so a script has to set the down sample before it
    // passes one on.
    EXPECT_THAT(ErrorOf("effect:EnableBlurRender(BlurType.Normal, BlurData.new())"),
                testing::HasSubstr("blur_down_sample must be at least 1"));
    // The routine was made but not yet started. The frames after this let the destruction take
    // effect, so that its first step runs on another object when the effect is already gone.
    RunScript("effect.sceneObject:Destroy()");
    RunFrames();
    RunScript("SceneObject.new('Host').transform:StartRoutine(routine)");
    RunFrames();
}

TEST_F(AnimationScripts, ACaptureOfALastingBlurLeavesTheMaterialAsItsLastIteration) {
    // The material starts at 0.5, so the 8.0 read at the end can only have been written by the
    // blur.
    RunScript(R"(
        effect = SceneObject.new("Blur"):AddComponent("ScreenBlurEffect")
        effect.blur_mat = Material.new(Shader.Builtin("Unlit/Color"))
        effect.blur_mat:SetValue("_BlurSize", 0.5)
        local data = BlurData.new()
        data.blur_size, data.blur_iteration, data.blur_down_sample, data.blur_spread = 2, 3, 1, 1
        effect:EnableBlurRenderCapture(BlurType.Normal, data))");
    RunFrames();
    // Size 2 in the third iteration of spread 1: 2 x (1 x 3 + 1).
    EXPECT_EQ(Show("effect.blur_mat:GetValue('_BlurSize'), effect.render_blur_effect, effect.enabled"),
              "8.0, true, true");
}

}  // namespace
}  // namespace marchland
