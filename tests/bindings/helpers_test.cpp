/*
 * Tests the helper functions that scripts call for hashing, templates, video, web views,
 * timelines, animation clips and navigation. The fixture registers the types these helpers work on
 * and defines a Lua function that adds a component to a fresh object. Where timing matters, a test
 * advances a fixed number of frames and then compares what the script recorded.
 */
#include "bindings/script_test.h"
#include "platform/animation/animator_types.h"
#include "platform/assets/scene_load.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/shader.h"
#include "platform/media/audio_clip.h"
#include "platform/media/media_types.h"
#include "platform/navigation/navigation_types.h"
#include "platform/ui/stage.h"
#include "support/media_files.h"
#include "support/noise.h"
#include "support/process.h"

namespace marchland {
namespace {

using testing::HasSubstr;

class HelpersTest : public ScriptTest {
protected:
    HelpersTest() {
        RegisterGraphicsTypes();
        RegisterMediaTypes();
        RegisterAnimatorTypes();
        RegisterNavigationTypes();
        // The object takes its name from the component type, so one argument is enough.
        RunScript("function Add(type) return SceneObject.new(type):AddComponent(type) end");
    }
};

// The bytes cover nothing at all, one byte, multi-byte text and a large block, so a conversion
// that stopped at a zero byte or assumed text would show. A digest printed without its leading
// zero would fail on "a".
TEST_F(HelpersTest, BytesCrossWholeAndMd5AgreesWithMd5sum) {
    // The digest of "a" begins with a zero.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("城堡"), Noise(100'000)}) {
        SetGlobal("bytes", bytes);
        // The md5sum program prints the digest first and the file name after it, so only the first
        // 32 characters are compared.
        EXPECT_EQ(Show("FunctionUtil.GetMd5(bytes)"),
                  OutputOf({{"md5sum", folder.Write("file", bytes)}}).substr(0, 32));
        EXPECT_TRUE(Eval<bool>("FunctionUtil.Decompress(FunctionUtil.Compress(bytes)) == bytes"));
    }
    // The global still holds the 100,000 bytes of the last turn. Cutting one byte off their
    // compressed form must be reported.
    EXPECT_THAT(ErrorOf("FunctionUtil.Decompress(FunctionUtil.Compress(bytes):sub(1, -2))"), HasSubstr("ends early"));
}

TEST_F(HelpersTest, ATemplateTakesValuesThatAreNilButNoListThatIs) {
    EXPECT_EQ(Show("FunctionUtil.ParseTemplate('{1=x}|{2}', {nil, 'b'})"), "|b");
    // The list's highest index is 3, so slot 1 counts as a given nil and becomes empty, while slot
    // 4 lies beyond the list and falls back to its text y.
    EXPECT_EQ(Show("FunctionUtil.ParseTemplate('{1=x}|{3}|{4=y}', {[3] = 250})"), "|250|y");
    // An enormous index is refused with an error.
    EXPECT_THAT(ErrorOf("FunctionUtil.ParseTemplate('{1}', {[1 << 60] = 'a'})"), HasSubstr("expected a value"));
    EXPECT_THAT(ErrorOf("FunctionUtil.ParseTemplate('{1}', nil)"), HasSubstr("ParseTemplate"));
}

TEST_F(HelpersTest, IsNullSeesThatAnObjectWasDestroyed) {
    RunScript("kept, gone = SceneObject.new('kept'), SceneObject.new('gone') gone:Destroy()");
    // The destroyed object is checked after a frame, when its destruction has taken effect. The
    // script variable itself is not nil, yet IsNull must say true.
    RunFrames();
    EXPECT_EQ(Show("FunctionUtil.IsNull(nil), FunctionUtil.IsNull(gone), FunctionUtil.IsNull(kept)"),
              "true, true, false");
}

TEST_F(HelpersTest, TheVideoRoutineWaitsUntilAScriptStartsIt) {
    SetGlobal("path", MakeVideo(folder, "clip.mp4"));
    // Creating the routine does not run it. The three frames that follow would prepare the player
    // if it did.
    RunScript("player = Add('VideoPlayer') routine = FunctionUtil.DelayPlayVideo(player, path)");
    RunFrames(3);
    EXPECT_EQ(Show("player.isPrepared"), "false");
    RunScript("player:StartRoutine(routine)");
    RunFrames(3);
    EXPECT_EQ(Show("player.isPlaying, player.length"), "true, 1.0");
}

TEST_F(HelpersTest, AWebViewGoesByTheLastAnswer) {
    RunScript("view = Add('WebView') FunctionUtil.SetWebViewOnShouldClose(view, false)");
    EXPECT_EQ(Show("view:RequestClose(), view.isOpen"), "false, true");
    RunScript("FunctionUtil.SetWebViewOnShouldClose(view, true)");
    EXPECT_EQ(Show("view:RequestClose(), view.isOpen"), "true, false");
}

TEST_F(HelpersTest, ATimelineTellsEachHandlerOfItsOwnEvent) {
    // Handlers are set for types -1 to 3, and each appends its own number. Stopping or pausing a
    // timeline that is not running is silent, and so is a second Play, so this script adds just
    // one 1.
    RunScript(R"(
        timeline, heard = Add("TimelinePlayer"), ""
        timeline.duration = 1
        for type = -1, 3 do
            FunctionUtil.SetPlayableDirectorHandler(timeline, function(player)
                heard = heard .. (player == timeline and type)
            end, type)
        end
        timeline:Stop() timeline:Pause() timeline:Play() timeline:Play())");
    // Time runs for 0.4 seconds, the pause adds 2, and the 20 frames after it do not count. Play
    // adds 1 again and 0.5 seconds more make 0.9, still short of the duration of 1.
    RunFrames(4, 0.1f);
    RunScript("timeline:Pause()");
    RunFrames(20, 0.1f);
    RunScript("timeline:Play()");
    RunFrames(5, 0.1f);
    EXPECT_EQ(Show("heard"), "121");
    // This frame completes the second: the timeline stops, which adds 0, and its time returns to
    // 0.
    RunFrames(1, 0.1f);
    EXPECT_EQ(Show("heard, timeline.time"), "1210, 0.0");
}

TEST_F(HelpersTest, TheLastDefaultClipPlaysInPlaceOfTheLastEntryClip) {
    LoadSceneDocument("yard", R"({"type": "Scene", "objects": [{"name": "Guard", "components": [
        {"type": "Animator", "controller": {"type": "AnimatorController", "parameters": [{"name": "State"}], "states": [
            {"name": "A", "clip": {"type": "AnimationClip", "name": "enter_1"}},
            {"name": "B", "clip": {"type": "AnimationClip", "name": "idle_1"}},
            {"name": "C", "clip": {"type": "AnimationClip", "name": "enter_2"}},
            {"name": "D", "clip": {"type": "AnimationClip", "name": "idle_2",
                                   "events": [{"time": 0.5, "function": "Yawn", "argument": 3}]}}]}}]}]})");
    // The first change is made on an animator without a controller and must do no harm. The second
    // finds no clip for "sleep", so enter_2 stays in place, though the animator now has a
    // controller of its own.
    RunScript(R"(
        animator = SceneObject.Find("Guard"):GetComponent("Animator")
        original = animator.controller
        animator:OnClipEvent(function(name, argument) heard = name .. argument end)
        animator:SetInteger("State", 5)
        animator:Play("C")
        FunctionUtil.ChangeDefaultAnimationClip(Add("Animator"), "idle", "enter")
        FunctionUtil.ChangeDefaultAnimationClip(animator, "sleep", "enter"))");
    RunFrames();
    EXPECT_EQ(Show("animator.controller == original, animator.clip.name"), "false, enter_2");

    // The last clip matching "idle" is idle_2 and the last matching "enter" is enter_2, so state C
    // now plays idle_2. The state and the parameter value 5 survive the exchange.
    RunScript("FunctionUtil.ChangeDefaultAnimationClip(animator, 'idle', 'enter')");
    // Two frames of 0.3 seconds reach 0.6 and so pass the clip's event at 0.5.
    RunFrames(2, 0.3f);
    EXPECT_EQ(Show("animator.state, animator.clip.name, animator:GetInteger('State'), heard"), "C, idle_2, 5, Yawn3");
    // States C and D now share idle_2, which leaves three different clips. The original controller
    // keeps its four, so the change was made on a copy.
    EXPECT_EQ(Show("#animator.controller:GetClips(), #original:GetClips()"), "3, 4");
}

TEST_F(HelpersTest, AScriptSamplesTheGroundAndSendsAnAgentOverIt) {
    LoadSceneDocument("field", R"({"type": "Scene", "objects": [{"name": "Ground", "rotation": [90, 0, 0],
        "scale": [10, 10, 1], "components": [{"type": "MeshFilter", "mesh": "builtin#quad"}, {"type": "NavSurface"}]}]})");
    // The point is 3 above the ground, out of reach for a search distance of 2. With an unlimited
    // distance the same point is found, and the agent can be sent to it.
    EXPECT_EQ(Show("FunctionUtil.SampleNavMeshPosition(1, 3, 2, 2, -1)"), "false, 0.0, 0.0, 0.0");
    RunScript(R"(
        local found, x, y, z = FunctionUtil.SampleNavMeshPosition(1, 3, 2, math.huge, 1)
        agent = Add("NavAgent")
        assert(found and agent:SetDestination(Vector3.new(x, y, z))))");
    RunFrames(10, 0.1f);
    EXPECT_THAT(Eval<Vector3>("agent.transform.position"), Near({1, 0, 2}, 0.01f));
}

TEST_F(HelpersTest, MakesMaterialsAndSetsTheClickSound) {
    EXPECT_EQ(Eval<Material*>("FunctionUtil.GetNewMatWithShader('Unlit/Color')")->shader->ShaderName(), "Unlit/Color");
    EXPECT_THAT(ErrorOf("FunctionUtil.GetNewMatWithShader('Lit/None')"), HasSubstr("Lit/None"));

    const auto click = Make<AudioClip>(Sound{1, 8000, {0.5f, -0.5f}});
    SetGlobal("click", click);
    RunScript("FunctionUtil.SetDefaultButtonAudio(click)");
    // Compares pointers: the stage must hold the very clip that was passed, not an equal one.
    EXPECT_EQ(Service<ui::Stage>().defaultClickSound.Get(), click.Get());
}

}  // namespace
}  // namespace marchland
