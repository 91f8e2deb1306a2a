/*
 * Plays clips on animation controls and checks the values they hand to the shader, then the pixels
 * that result. Clip tables come from a bundle and load asynchronously, so a unit can be asked to
 * play before its table is there. The first fixture writes the bundle and makes units, whose
 * values are read between frames of chosen length. The second adds a screen, a camera and a
 * texture of poses to one such unit, so that the pose on the screen can be read as the left edge
 * of a strip.
 */
#include "rendering/animation/animation_control.h"

#include "core/bundles/ab_test.h"
#include "platform/base/files.h"
#include "platform/device/screen.h"
#include "platform/graphics/texture.h"
#include "platform/scene/clock.h"
#include "rendering/animation/animation_event_recv.h"
#include "rendering/animation/unit_value.h"
#include "support/drawing_test.h"
#include "support/locations.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A row holds the name, the first frame, the last frame and whether the clip loops. Requests use
// the last part of the name, so "walk" plays frames 2 to 3.
constexpr const char* TABLE = "m_1_idle|0|1|True\nm_1_walk|2|3|True\nm_1_attack|4|6|False\nm_1_still|7|7|True";

class AnimationControlTest : public ABTest {
protected:
    AnimationControlTest() {
        // In the second table the first row is valid and the second is not, which shows whether a
        // table is kept in part. The bundle has to be written before the bundles are initialised.
        WriteBundle(folder.Path(), "objs/things/low_anmcfg.ab",
                    {{"m.txt", TABLE}, {"bad.txt", "m_1_idle|0|1|True\nm_1_walk|x|3|True"}});
        InitBundles();
    }

    static AnimationControl& Animate(SceneObject& object, const std::string& table = "m.txt") {
        // The object stays inactive until the table is named, so the control does not start
        // without one.
        object.SetActive(false);
        object.GetOrAddComponent<MeshRenderer>();
        object.AddComponent<AnimationEventRecv>();
        auto& control = object.AddComponent<AnimationControl>();
        control.animationCfg = table;
        object.SetActive(true);
        return control;
    }
    AnimationControl& LoadedUnit() {
        AnimationControl& unit = Animate(SceneObject::New("Unit"));
        RunLoads();
        return unit;
    }
};

TEST_F(AnimationControlTest, TheLastRequestWaitsForTheTableWhichLaterUnitsHaveAtOnce) {
    AnimationControl& early = Animate(SceneObject::New("Early"));
    early.ChangeAnimation("idle");
    // This replaces the request for "idle" and not just its clip: the follow-up "walk" must be
    // remembered across the load as well.
    early.ChangeAnimation("attack", "walk", 0, true);
    // Destroyed while its table is still loading, so the load must end without it.
    Animate(SceneObject::New("Gone")).GetSceneObject().DestroyNow();
    RunLoads();
    EXPECT_EQ(Value(early, "_AnimStart"), 4);
    RunFrames(1, 0.1f);
    EXPECT_EQ(Value(early, "_Blend"), 0);
    RunFrames(20, 0.1f);
    EXPECT_EQ(Value(early, "_AnimStart"), 2);

    AnimationControl& late = Animate(SceneObject::New("Late"));
    late.ChangeAnimation("walk");
    // There is no RunLoads before this, so the table must come from the earlier load.
    EXPECT_EQ(Value(late, "_AnimEnd"), 3);
    // Three units named the table, but the one destroyed before the load adds no line.
    EXPECT_THAT(console.Lines(LogType::Info), testing::Contains("m.txt, Load Complete!").Times(2));
}

TEST_F(AnimationControlTest, AMalformedTableIsDroppedWhole) {
    AnimationControl& unit = Animate(SceneObject::New("Unit"), "bad.txt");
    unit.ChangeAnimation("idle");
    RunLoads();
    EXPECT_THAT(console.TakeErrors(), ElementsAre("ParseERROR = x", HasSubstr("bad.txt")));
    // The row for "idle" was valid and ends at frame 1. The 0 shows that it was dropped with the
    // rest.
    EXPECT_EQ(Value(unit, "_AnimEnd"), 0);
}

TEST_F(AnimationControlTest, AClipThatDoesNotLoopIsFollowedOnTime) {
    const ActIdToName actions[] = {{1, "attack", "walk"}, {2, "still", ""}};
    AnimationDataManager::Instance().SetActIdToNames(actions);
    using Unit = AnimationControl&;
    const struct {
        const char* name;
        std::function<void(Unit)> play;
        int tenths;
        float startThen;
    } cases[] = {
        {"no next clip", [](Unit u) { u.ChangeAnimation("attack"); }, 20, 4},
        {"double speed", [](Unit u) { u.ChangeSpeed(2), u.ChangeAnimation("attack", "walk"); }, 10, 2},
        {"a later speed", [](Unit u) { u.ChangeAnimation("attack", "walk"), u.ChangeSpeed(2); }, 20, 2},
        {"frozen", [](Unit u) { u.ChangeAnimation("attack", "walk"), u.Frezz(); }, 20, 2},
        {"unknown clip", [](Unit u) { u.ChangeAnimation("attack", "walk"), u.ChangeAnimation("?", "still"); }, 20, 7},
        {"the action's next", [](Unit u) { u.ChangeAnimation(1, 99); }, 20, 2},
        {"another action", [](Unit u) { u.ChangeAnimation(1, 2); }, 20, 7},
    };
    for (const auto& each : cases) {
        AnimationControl& unit = LoadedUnit();
        each.play(unit);
        // Stopping one step short shows that the change does not come early, and the single step
        // after it that it does not come late.
        RunFrames(each.tenths - 1, 0.1f);
        EXPECT_EQ(Value(unit, "_AnimStart"), 4) << each.name;
        RunFrames(1, 0.1f);
        EXPECT_EQ(Value(unit, "_AnimStart"), each.startThen) << each.name;
    }

    AnimationControl& unit = LoadedUnit();
    unit.ChangeAnimation("attack");
    // This clip loops, so its follow-up is never due, and the end of the replaced attack must not
    // bring another change. The unknown first action fails and leaves the walk playing.
    unit.ChangeAnimation("walk", "idle");
    EXPECT_EQ(FailureOf([&] { unit.ChangeAnimation(3, 2); }), "there is no action with the id 3");
    RunFrames(30, 0.1f);
    EXPECT_EQ(Value(unit, "_AnimStart"), 2);
}

TEST_F(AnimationControlTest, NeverWritesAnOffsetThatIsNoNumber) {
    AnimationControl& unit = LoadedUnit();
    RunFrames(1, 10);
    unit.ChangeSpeed(2);
    EXPECT_FLOAT_EQ(Value(unit, "_AnimOff"), 2 * Service<Clock>().SceneTime());
    // A clip from frame 7 to 7 has no length, and a remainder or quotient by zero would be no
    // number.
    unit.ChangeAnimation("still");
    EXPECT_EQ(Value(unit, "_AnimOff"), 0);
    // After 10 seconds this speed times the time exceeds the range of a float, and infinity must
    // not reach the shader either.
    unit.ChangeSpeed(3e38f);
    unit.ChangeAnimation("walk");
    EXPECT_EQ(Value(unit, "_AnimOff"), 0);
}

/// The sample's shader on a strip 4 pixels wide. In "idle" the strip moves from x = 8 to 28, and in "walk" it is at 48.
class AnimationPixels : public AnimationControlTest {
protected:
    // Pose coordinates from -64 to 64 are mapped onto the full 16-bit range.
    static constexpr float REACH = 64;

    AnimationPixels() {
        Service<Screen>() = {64, 64};
        Service<Pipeline>().StartDrawing();
        AddPixelCamera();
        const auto material = MaterialOf(ReadFile(SourcePath("sample/game/objs/things/figures/figure.shader")));
        // Each row is one frame: 0 and 1 belong to "idle", 2 and 3 to "walk". At one frame a
        // second, half a second of "idle" moves the strip half of the way from 8 to 28, to 18.
        material->values.Set(ValueId("_Poses"), Make<Texture2D>(Poses({8, 28, 48, 48})).Get());
        material->values.Set(ValueId("_FramesPerSecond"), 1.0f);
        material->values.Set(ValueId("_Reach"), REACH);
        const auto strip = Make<Mesh>();
        // The mesh itself is 64 wide, so a strip of 4 on the screen can only come from the poses.
        // The texture coordinates number the corners 0 to 3.
        strip->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 64, 0}, {64, 64, 0}, {64, 0, 0}});
        strip->SetTriangles(std::vector{0, 1, 2, 0, 2, 3});
        strip->SetUvs(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        unit.GetSceneObject().AddComponent<MeshFilter>().mesh = strip;
        unit.GetSceneObject().RequireComponent<Renderer>().materials = {material};
    }

    // Each corner takes two columns, the high byte and then the low byte of its coordinates. For x
    // = 8 this is (8 / 64 + 1) / 2 * 65535, cut to 36863, which is stored as 143 and 255.
    static Image Poses(const std::vector<float>& leftEdges) {
        Image poses(8, static_cast<int>(leftEdges.size()));
        for (int frame = 0; frame < poses.Height(); ++frame) {
            const float x = leftEdges[frame];
            const Vector3 corners[] = {{x, 10, 0}, {x, 50, 0}, {x + 4, 50, 0}, {x + 4, 10, 0}};
            for (int column = 0; column < 8; ++column) {
                const glm::ivec3 steps((corners[column / 2] / REACH + 1.0f) / 2.0f * 65535.0f);
                const Vector3 byte = Vector3(column % 2 == 0 ? steps / 256 : steps % 256) / 255.0f;
                poses.SetPixel(column, frame, {byte.x, byte.y, byte.z, 1});
            }
        }
        return poses;
    }

    // Row 30 crosses the strip, which reaches from 10 to 50, so its first pixel with red is the
    // left edge. The result is -1 when nothing is drawn.
    int LeftEdgeAfter(float seconds) {
        RunFrames(1, seconds);
        const Image screen = Graphics::CaptureScreen();
        for (int x = 0; x < screen.Width(); ++x) {
            if (screen.Pixel(x, 30).r > 0) return x;
        }
        return -1;
    }

    // Made after the base class has set up the bundles and before the constructor's body, which
    // attaches the mesh and material to it.
    AnimationControl& unit = LoadedUnit();
};

TEST_F(AnimationPixels, AClipStartsAtItsFirstPoseWheneverItIsPlayed) {
    for (const float speed : {1.0f, 0.7f, 3.0f}) {
        unit.ChangeSpeed(speed);
        // The odd waits put the clock at arbitrary points of the clip, so a start that depended on
        // the running time would miss 8. Dividing by the speed covers the same half frame each
        // time.
        for (const float wait : {0.013f, 0.37f, 7.77f, 123.456f}) {
            RunFrames(1, wait);
            unit.ChangeAnimation("idle");
            EXPECT_EQ(LeftEdgeAfter(0), 8) << speed << " " << wait;
            EXPECT_EQ(LeftEdgeAfter(0.5f / speed), 18) << speed << " " << wait;
        }
    }
}

TEST_F(AnimationPixels, AFrozenUnitHoldsItsPoseAndGoesOnFromThere) {
    unit.ChangeAnimation("idle");
    // A quarter of the way from 8 to 28 is 13. The 2.1 seconds spent frozen must not count, so
    // another quarter second after resuming gives 18.
    EXPECT_EQ(LeftEdgeAfter(0.25f), 13);
    unit.Frezz();
    for (const float seconds : {0.1f, 0.3f, 1.7f}) EXPECT_EQ(LeftEdgeAfter(seconds), 13);
    unit.Resume();
    EXPECT_EQ(LeftEdgeAfter(0.25f), 18);
}

TEST_F(AnimationPixels, ABlendLiesBetweenItsTwoPoses) {
    // At this speed a blend takes half a second. After a quarter it is halfway between the idle
    // pose, which has moved on to 18, and the walk at 48, which gives 33. By 0.55 seconds it would
    // be at 1.1 and is held at 1.
    unit.blendSpeed = 2;
    unit.ChangeAnimation("idle");
    RunFrames(1, 0.25f);
    unit.ChangeAnimation("walk", "", 0, true);
    EXPECT_EQ(LeftEdgeAfter(0), 13);
    EXPECT_EQ(LeftEdgeAfter(0.25f), (18 + 48) / 2);
    EXPECT_EQ(LeftEdgeAfter(0.3f), 48);
    EXPECT_EQ(Value(unit, "_Blend"), 1);
}

}  // namespace
}  // namespace marchland
