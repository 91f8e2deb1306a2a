/*
 * Exercises four small components that set transforms, trail widths or fur values from their
 * surroundings. Each test builds its own objects, runs frames of known length and compares the
 * outcome with numbers worked out by hand. Much of it concerns inputs without an answer, such as a
 * scale of zero, a target straight above, or a frame without length.
 */
#include "platform/graphics/trail_renderer.h"
#include "rendering/effects/effect_scaler.h"
#include "rendering/effects/look_at_smooth.h"
#include "rendering/effects/look_stare.h"
#include "rendering/effects/skin_fur_len_fit.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

using SmallComponents = EngineTest;

Transform& Scaled(float scale, Transform* parent = nullptr) {
    Transform& transform = SceneObject::New("Scaled", parent).GetTransform();
    transform.SetLocalScale(Vector3(scale));
    return transform;
}

TEST_F(SmallComponents, AnEffectCancelsTheScaleOfItsAncestors) {
    // The first three rows come to 3 x own / (grandparent x parent): 3 x 1 / 1 = 3, 3 x 1 / 4 =
    // 0.75 and 3 x 4 / 4 = 3. When the parents are not ignored, the scale is the 3 that was set.
    // An ancestor of scale 0 cannot be divided out, and the effect stays at 1.
    const struct {
        float grandparent, parent, own;
        bool ignoreParent;
        float expected;
    } cases[] = {
        {2, 0.5f, 1, true, 3}, {2, 2, 1, true, 0.75f}, {2, 2, 4, true, 3}, {2, 2, 4, false, 3}, {0, 2, 1, true, 1}};
    for (const auto& each : cases) {
        Transform& effect = Scaled(each.own, &Scaled(each.parent, &Scaled(each.grandparent)));
        auto& trail = SceneObject::New("Trail", &effect).AddComponent<TrailRenderer>();
        trail.widthMultiplier = 0.2f;
        auto& scaler = effect.GetSceneObject().AddComponent<EffectScaler>();
        scaler.IgnoreParent(each.ignoreParent);
        scaler.SetScale(3);
        EXPECT_THAT(effect.LocalScale(), Near(Vector3(each.expected)));
        EXPECT_FLOAT_EQ(trail.widthMultiplier, 0.2f * each.expected);
        trail.DestroyNow();
        // The trail is gone by now, and the scaler must cope with having known it.
        scaler.UpdateScale();
    }
}

TEST_F(SmallComponents, ASmoothTurnKeepsItsSpeedAndStaysUpright) {
    auto& turner = SceneObject::New("Unit").AddComponent<LookAtSmooth>();
    const Transform& unit = turner.GetTransform();
    turner.LookAt(5, 0, 0);
    RunFrames(1, 0.125f);
    // 45 degrees in 0.125 s is a full turn per second, so a second such frame completes the 90.
    EXPECT_NEAR(unit.Angles().y, 45, 0.01f);
    RunFrames(1, 0.125f);
    EXPECT_THAT(unit.Forward(), Near(WORLD_RIGHT));

    // Nothing to turn: straight ahead, or its own place, in frames without length.
    for (const Vector3& point : {Vector3(9, 0, 0), Vector3()}) {
        turner.LookAt(point);
        RunFrames(2, 0);
        RunFrames(2, 0.1f);
        EXPECT_THAT(unit.Forward(), Near(WORLD_RIGHT));
    }

    // The point is 7 above the unit, but only its heading counts, so the unit ends up level.
    turner.LookAt(0, 7, -5);
    RunFrames(20, 0.1f);
    EXPECT_THAT(unit.Forward(), Near({0, 0, -1}));
    turner.LookAt(5, 0, 0);
    // Drops the turn just asked for, before any frame has carried it out.
    turner.StopLookAt();
    RunFrames();
    EXPECT_THAT(unit.Forward(), Near({0, 0, -1}));
}

TEST_F(SmallComponents, AStareTurnsOrTiltsWithinItsLimits) {
    using enum LookStareType;
    // lockY turns about the vertical only and ignores height. onlyY tilts only and keeps the
    // heading of 90: a target 5 up and 5 away gives -45, one 99 up is held at -60, and one below
    // stays at 0. A target straight above gives no direction, and an unknown mode does nothing.
    const struct {
        LookStareType mode;
        Vector3 target;
        Vector3 angles;
    } cases[] = {
        {lockY, {0, 9, -5}, {0, 180, 0}}, {lockY, {100, 0, 1}, {0, 90, 0}},          {lockY, {0, 9, 0}, {0, 90, 0}},
        {onlyY, {0, 5, 5}, {-45, 90, 0}}, {onlyY, {0, 99, 5}, {-60, 90, 0}},         {onlyY, {0, -5, 5}, {0, 90, 0}},
        {onlyY, {0, 9, 0}, {0, 90, 0}},   {LookStareType(7), {0, 5, 5}, {0, 90, 0}},
    };
    for (const auto& each : cases) {
        auto& stare = SceneObject::New("Turret").AddComponent<LookStare>();
        stare.GetTransform().SetAngles({0, 90, 0});
        stare.lookType = each.mode;
        stare.target = &SceneObject::New("Target").GetTransform();
        stare.target->SetPosition(each.target);
        RunFrames();
        // Compares directions, since different angles can describe the same one. The index names
        // the failing row.
        EXPECT_THAT(stare.GetTransform().Forward(), Near(FromEuler(each.angles) * WORLD_FORWARD)) << &each - cases;
    }
}

TEST_F(SmallComponents, AStaresResetArrivesUnlessATargetOrAScriptEndsIt) {
    auto& stare = SceneObject::New("Turret").AddComponent<LookStare>();
    const Transform& turret = stare.GetTransform();
    stare.speed = 25;
    // A reset takes its first step at once, using the length of the last frame, so one has to run
    // first: 25 x 0.02 s is half of the way, 45 of 90 degrees.
    RunFrames();
    stare.Reset(WORLD_RIGHT);
    EXPECT_NEAR(turret.Angles().y, 45, 0.01f);
    stare.isReseting = false;
    RunFrames(3);
    EXPECT_NEAR(turret.Angles().y, 45, 0.01f);

    stare.Reset(WORLD_RIGHT);
    // Each frame halves what is left, so ten of them bring 45 degrees well below 1 and the flag
    // clears itself.
    RunFrames(10);
    EXPECT_NEAR(turret.Angles().y, 90, 1);
    EXPECT_FALSE(stare.isReseting);

    stare.target = &SceneObject::New("Target").GetTransform();
    stare.target->SetPosition({5, 0, 0});
    stare.Reset(WORLD_FORWARD);
    RunFrames(10);
    EXPECT_NEAR(turret.Angles().y, 90, 1);
    // The target wins over the reset, which stays pending instead of ending.
    EXPECT_TRUE(stare.isReseting);
}

TEST_F(SmallComponents, FurFollowsTheWorldScaleOnMaterialsOfItsOwn) {
    const auto fur = MaterialOf("@name Beasts/SkinFurShort\n@pass\n@fragment\nvoid main() {}");
    Transform& herd = Scaled(2);
    Transform& wolf = Scaled(1, &herd);
    auto& coat = SceneObject::New("Coat", &wolf).AddComponent<MeshRenderer>();
    // The plain material and the empty slot stand before the fur, so both have to be passed over
    // to reach it.
    coat.materials = {ColorMaterial(RED), nullptr, fur};
    auto& fit = wolf.GetSceneObject().AddComponent<SkinFurLenFit>();
    fit._oriLen = 0.1f;
    fit._oriRange = 0.5f;

    const ValueId length("_FurLength"), range("_DynamicRange");
    // Each row holds the herd's scale, then the length and the range. The length is 0.1 x scale;
    // the range is 0.5 x scale but does not grow beyond 0.5. The last step, from 0.5 to 0.509, is
    // too small to be taken over.
    for (const Vector3& each : {Vector3(2, 0.2f, 0.5f), Vector3(0.5f, 0.05f, 0.25f), Vector3(0.509f, 0.05f, 0.25f)}) {
        herd.SetLocalScale(Vector3(each.x));
        RunFrames();
        EXPECT_FLOAT_EQ(coat.materials[2]->values.GetFloat(length), each.y);
        EXPECT_FLOAT_EQ(coat.materials[2]->values.GetFloat(range), each.z);
    }
    // The values go into the coat's own copy, so other users of the shared material keep theirs.
    EXPECT_FALSE(fur->values.Find(length));
    EXPECT_FALSE(coat.materials[0]->values.Find(length));
}

}  // namespace
}  // namespace marchland
