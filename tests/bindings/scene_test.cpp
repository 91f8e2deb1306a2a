/*
 * Drives the scene's script bindings from small Lua scripts and checks the results from C++. The
 * fixture makes the globals V, keep and gate, with gate a child of keep, and later scripts in a
 * test find them because they are not local. Values come back through Show as printed text,
 * through Eval as typed values, and through ErrorOf as messages. Tests of tweens and routines also
 * run frames, since their effects appear only as time passes.
 */
#include "platform/scene/scene.h"

#include "bindings/script_test.h"
#include "core/services/routine_host.h"
#include "platform/scene/layers.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

using testing::HasSubstr;

// The count goes up after each resumption, not at the start, so a routine that has reached its
// first wait still counts 0.
Routine CountFrames(int* frames) {
    for (;; ++*frames) co_await NextFrame();
}

class SceneScriptTest : public ScriptTest {
protected:
    SceneScriptTest() {
        RegisterType<RoutineHost>();
        RunScript("V = Vector3.new; keep = SceneObject.new('Keep'); gate = SceneObject.new('Gate', keep.transform)");
    }
    /// Of an expression that gives three numbers.
    Vector3 Xyz(const std::string& numbers) { return Eval<Vector3>("V(" + numbers + ")"); }
};

TEST_F(SceneScriptTest, ValuesDoArithmeticCompareAndPrint) {
    // Missing components are zero, so V(1) is (1, 0, 0), and the first sum is (1, 2, 3) + (2, 0,
    // 0) - (0, 0.5, 0) = (3, 1.5, 3). Scaling a colour scales its alpha too. The rectangle spans x
    // 1 to 4 and y 2 to 6, so the point (4, 6) shows that its far corner belongs to it.
    const std::pair<const char*, const char*> cases[] = {
        {"V(1, 2, 3) + V(1) * 2 - V(0, 1) / 2, -V(1), 2 * V(1, 2) * V(3, 4)", "(3, 1.5, 3), (-1, 0, 0), (6, 16, 0)"},
        {"V(0, 3, 4).length, V(0, 3, 4).normalized, V(1):Cross(V(0, 1))", "5.0, (0, 0.6, 0.8), (0, 0, 1)"},
        {"V(1) == V(1), V(1) == V(2), V() == Vector2.new()", "true, false, false"},
        {"Color.new(1, 0.5, 0) * 0.5, Quaternion.new(1, 2, 3, 4).w, Quaternion.new()",
         "(0.5, 0.25, 0, 0.5), 4.0, (0, 0, 0, 1)"},
        {"Rect.new(1, 2, 3, 4), Rect.new(1, 2, 3, 4):Contains(Vector2.new(4, 6))", "(1, 2, 3, 4), true"},
    };
    for (const auto& [expressions, expected] : cases) EXPECT_EQ(Show(expressions), expected) << expressions;
    // Two turns of 45 degrees about y add up to 90, which takes z to x. Rounding makes this a
    // comparison with a tolerance instead of printed text.
    EXPECT_THAT(Eval<Vector3>("Quaternion.Euler(0, 45, 0) * Quaternion.Euler(0, 45, 0) * V(0, 0, 1)"), Near({1, 0, 0}));
}

TEST_F(SceneScriptTest, ScriptsWalkTheHierarchyAndNameLayers) {
    const int city = Service<Layers>().Define("City");
    RunScript("gate.layer = 'City'; host = gate:AddComponent('RoutineHost'); copy = SceneObject.Copy(keep)");
    EXPECT_EQ(Eval<int>("gate.layer"), city);
    EXPECT_EQ(Eval<int>("Layers.Mask({'City', 'UI'})"), (1 << city) + (1 << Layers::UI));
    // Children count from 1 in scripts. The copy has a Gate of its own, and a root has nil as its
    // parent.
    for (const char* truth : {"keep.transform:GetChild(1).sceneObject == gate", "SceneObject.Find('Keep/Gate') == gate",
                              "gate:GetComponent('RoutineHost') == host", "host.transform.parent == keep.transform",
                              "copy.transform:Find('Gate') ~= gate.transform", "keep:GetParent() == nil"}) {
        EXPECT_TRUE(Eval<bool>(truth)) << truth;
    }
    EXPECT_THAT(ErrorOf("keep.transform:GetChild(0)"), HasSubstr("\"Keep\" has no child 0"));
    EXPECT_THAT(ErrorOf("gate.layer = 'Town'"), HasSubstr("\"Town\""));
}

TEST_F(SceneScriptTest, PlainNumbersAreLocalUnlessTheySayWorld) {
    // An object and its transform take the same calls. The second round starts from what the first
    // left, so each round sets again the values it depends on.
    for (const char* target : {"gate", "gate.transform"}) {
        RunScript(fmt::format("it = {}", target));
        RunScript("keep:SetPosition(5, 0, 0); keep:SetRotation(0, 90, 0); keep:SetScale(2); it:SetPosition(0, 0, 1)");
        // The local point (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned by 90
        // degrees about y to (2, 0, 0), then moved by 5 to (7, 0, 0).
        EXPECT_THAT(Xyz("it:GetWorldPosition()"), Near({7, 0, 0}));
        RunScript("it:SetWorldPosition(5, 4, 0); it:SetRotation(-90, 0, 0); it:SetScale(1, 2, 3)");
        // Going back into the parent's space takes off its position and halves the rest: (5, 4, 0)
        // gives (0, 4, 0), then (0, 2, 0).
        EXPECT_THAT(Xyz("it:GetPosition()"), Near({0, 2, 0}));
        // Angles read back as positive, so -90 becomes 270. Looking straight up is where angles
        // are least exact, hence the wider tolerance.
        EXPECT_THAT(Xyz("it:GetRotation()"), Near({270, 0, 0}, 0.1f));
        EXPECT_THAT(Xyz("it:GetScale()"), Near({1, 2, 3}));
        RunScript("it:SetWorldRotation(0, 120, 0)");
        // The world turn of 120 less the parent's 90 leaves 30.
        EXPECT_THAT(Xyz("it:GetRotation()"), Near({0, 30, 0}));
        // The target is a world point. From (5, 4, 0) it lies along -x, which is a turn of 270
        // about y.
        RunScript("it:LookAt(4, 4, 0)");
        EXPECT_THAT(Xyz("it:GetWorldRotation()"), Near({0, 270, 0}));
    }
    for (const char* parent : {"base", "base.transform"}) {
        RunScript("base, flag = SceneObject.new(''), SceneObject.new(''); base:SetPosition(5, 0, 0)");
        RunScript(fmt::format("flag:SetPosition(10, 0, 0); flag:SetParent({})", parent));
        // A new parent leaves the object where it is in the world, so 10 becomes 5 relative to a
        // base at 5.
        EXPECT_THAT(Xyz("flag:GetPosition()"), Near({5, 0, 0}));
    }
}

// The functions fill the vector they are handed, so a script can reuse one. The failing calls come
// before the final look at a, which shows that they left it unchanged.
TEST_F(SceneScriptTest, AVectorIsWrittenInPlace) {
    RunScript(R"(
        a, b, c = V(), V(), V()
        keep:SetPosition(5, 0, 0); gate:SetPosition(1, 0, 0)
        ExtendFunc.SetXYZ(a, 1, 2, 3)
        ExtendFunc.SetLocalPosition(b, gate.transform)
        ExtendFunc.SetWorldPosition(c, gate.transform))");
    EXPECT_EQ(ErrorOf("ExtendFunc.SetXYZ(1, 1, 2, 3)"), "native error: try to update a data with lua type:LUA_TNUMBER");
    EXPECT_THAT(ErrorOf("ExtendFunc.SetXYZ(Vector2.new(), 4, 5, 6)"),
                HasSubstr("packing the Vector3 (4, 5, 6) failed"));
    // The vector itself is argument 1, so the missing z is argument 4.
    EXPECT_THAT(ErrorOf("ExtendFunc.SetXYZ(a, 4, 5)"), HasSubstr("ExtendFunc.SetXYZ: argument 4: expected number"));
    EXPECT_EQ(Show("a, b, c"), "(1, 2, 3), (1, 0, 0), (6, 0, 0)");
}

TEST_F(SceneScriptTest, EachFormOfTweenMoveFindsItsArguments) {
    // Each number is the x expected after half a second of a one-second move to 4. The extra 0.25
    // in the last form is a delay: only 0.25 s of moving has passed, which gives 1.
    const std::pair<const char*, float> cases[] = {
        {"4, 0, 0, 1, 1, done, step", 2}, {"V(4), 1, 1, done, step", 2}, {"4, 0, 0, 1, 1, 0.25, done, step", 1}};
    RunScript("function done() log = log .. 'D' end function step() log = log .. 's' end");
    for (const auto& [arguments, halfWay] : cases) {
        RunScript(fmt::format("log = ''; keep:SetPosition(0, 0, 0); keep:TweenMove({})", arguments));
        RunFrames(1, 0.5f);
        EXPECT_THAT(Xyz("keep:GetPosition()"), Near({halfWay, 0, 0})) << arguments;
        RunFrames(2, 1);
        // One step is heard at 0.5 s and one in the frame that ends the move, just before done.
        // The last frame adds nothing.
        EXPECT_EQ(Show("log"), "ssD") << arguments;
    }
    // Killing drops both moves of keep without calling done, so the log and the position stay as
    // the last round left them. Gate has no tween, and killing there does no harm.
    RunScript(
        "keep:TweenMove(0, 0, 0, 1, 1); keep:TweenMove(0, 0, 0, 1, 1, 0, done); keep:KillTween(); gate:KillTween()");
    RunFrames(2, 1);
    EXPECT_EQ(Show("log, keep:GetPosition()"), "ssD, 4.0, 0.0, 0.0");
}

TEST_F(SceneScriptTest, ARoutineIsAValueThatStartsOnce) {
    int frames = 0;
    SetGlobal("routine", CountFrames(&frames));
    // This frame passes before the routine is started and must not be counted. The 2 at the end
    // comes from the two frames between start and stop.
    RunFrames();
    RunScript("started = keep.transform:StartRoutine(routine)");
    RunFrames(2);
    EXPECT_THAT(ErrorOf("keep.transform:StartRoutine(routine)"), HasSubstr("started already"));
    RunScript("keep.transform:StopRoutine(started)");
    RunFrames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(SceneScriptTest, ACallbackMayDestroyItsCallerAndFail) {
    // The callback destroys the parent of the object whose tween is calling it, drops the script's
    // references, collects garbage and then raises an error. The call must survive all of that,
    // and the error must end up in the console. The nil stands in the place of the delay.
    RunScript(R"(
        gate:TweenMove(1, 0, 0, 0, 1, nil, function()
            gate:KillTween(); keep:Destroy(); keep, gate = nil; collectgarbage(); error('gone')
        end))");
    RunFrames(2);
    EXPECT_THAT(console.TakeErrors(), testing::ElementsAre(HasSubstr("gone")));
    EXPECT_THAT(Service<Scene>().Roots(), testing::IsEmpty());
}

}  // namespace
}  // namespace marchland
