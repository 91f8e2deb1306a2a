/*
 * Checks the world, fight, battle and city mask cameras, each through what callers can see of it:
 * callbacks, position, field of view or a published shader matrix. Most tests activate one camera
 * through the shared manager, feed it gestures and compare the outcome. Callbacks append words to
 * one string, so a single comparison covers both which of them ran and in what order.
 */
#include "camera_test.h"
#include "cameras/battle_camera.h"
#include "cameras/city_fog_mask_camera.h"
#include "cameras/fight_camera.h"
#include "cameras/scene_ui_manager.h"
#include "cameras/world_camera.h"
#include "platform/graphics/shader.h"
#include "platform/physics/colliders.h"

namespace marchland {
namespace {

using testing::HasSubstr;

using SceneCameras = CameraTest;

TEST_F(SceneCameras, TheWorldCameraReportsGesturesThatBeginOffTheUi) {
    auto& world = Activate<WorldCamera>(SceneType::WORLD);
    std::string heard;
    int ticks = 0;
    cameras.RegMoveLuaCallback([&] { heard += "begin "; }, [&] { heard += "tap "; }, [&] { ++ticks; },
                               [&] { heard += "swipe "; }, [&](float, float) { heard += "end "; },
                               [&](float value) { heard += fmt::format("scale{} ", value); });
    const Vector2 button = AddWidget({0, 0});
    // The gestures are wrapped in functions so that each widget is added only when its case has
    // its turn. They share one camera, and heard is emptied after each case. A widget tagged
    // CityBuilding lets the tap through to the world as if it were not there.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { Pinch(0.5f); }, "begin scale0.5 "},
        {[&] { PinchInStep(0.5f); }, "scale0.5 "},
        {[&] { Tap(MIDDLE); }, "begin tap "},
        {[&] {
             Drag(button, {100, 0});
         },
         ""},
        {[&] {
             Tap(AddBuildingWithUntaggedChild({200, 300}).second);
         },
         ""},
        {[&] {
             Tap(AddWidget({100, 100}, "CityBuilding"));
         },
         "begin tap "},
        {[&] { world._zoomPos = 0.5f, TurnWheel(0.5f, 2); }, "scale0 scale0 "},
    };
    for (const auto& [gesture, expected] : cases) {
        gesture();
        EXPECT_EQ(std::exchange(heard, {}), expected);
    }
    EXPECT_FLOAT_EQ(world._zoomPos, 0.48f);
    Drag(MIDDLE, {100, 0});
    EXPECT_THAT(heard, testing::AllOf(HasSubstr("begin swipe "), HasSubstr("end ")));

    cameras.LockMove();
    heard.clear();
    ticks = 0;
    Drag(MIDDLE, {100, 0});
    EXPECT_EQ(heard, "");
    EXPECT_EQ(ticks, 0);
}

TEST_F(SceneCameras, TheWorldCameraMovesAlongTheGroundInItsYawFrame) {
    auto& world = Activate<WorldCamera>(SceneType::WORLD);
    world.GetTransform().SetAngles({30, 90, 0});
    EXPECT_THAT(world.MoveTo(100, 55, 100), Near({100, 100, 173.205f}, 0.01f));
    EXPECT_THAT(world.GetTransform().Position(), Near({2, 14, -1}));
}

TEST_F(SceneCameras, TheFightCameraPansAndZoomsByItsFieldOfView) {
    auto& fight = Activate<FightCamera>(SceneType::FIGHT);
    int refreshes = 0;
    SceneUIManager::Instance().Register("bars", [&] { ++refreshes; });
    EXPECT_THAT(FailureOf([] { SceneUIManager::Instance().Register("bars", {}); }), HasSubstr("bars"));
    const Vector3 start = fight.GetTransform().Position();

    Drag(MIDDLE, {100, 100});
    EXPECT_THAT(fight.GetTransform().Position(), Near(start + Vector3(3.22f, 0, 2.1f)));
    // The stop swallows only the next gesture: the second drag does nothing and the third moves
    // the camera back by what the first one added. That makes two moves, hence two refreshes.
    cameras.StopCameraMove();
    Drag(MIDDLE, {100, 100});
    Drag(MIDDLE, {-100, -100});
    EXPECT_THAT(fight.GetTransform().Position(), Near(start));
    EXPECT_EQ(refreshes, 2);

    Pinch(0.8f);
    EXPECT_FLOAT_EQ(fight.FieldOfView(), 8);
    // The wheel does not go on from the 8 degrees that the pinch left. Its result of 9.8 is
    // counted down from 10.5.
    TurnWheel(0.2f, 2);
    EXPECT_FLOAT_EQ(fight.FieldOfView(), 10.5f - 0.7f);
    Pinch(2);
    EXPECT_FLOAT_EQ(fight.FieldOfView(), 7);
}

TEST_F(SceneCameras, TheFightCameraKeepsItsViewWhenAWiderOneWouldNotFit) {
    auto& fight = Activate<FightCamera>(SceneType::FIGHT);
    fight.SetPointCfg({{{0, 0, 0}, {1, 0, 0}}});
    fight.checkLimit = true;
    Pinch(0.3f);
    EXPECT_FLOAT_EQ(fight.FieldOfView(), 7) << "a polygon too short to hold the camera holds it still";
    EXPECT_THAT(console.TakeErrors(), testing::ElementsAre(HasSubstr("polygon of 2 points")));

    // This polygon is valid but less than 10 units deep, so here it is the wider view that is
    // refused, for the pinch as well as for the wheel.
    fight.SetPointCfg({{{0, 0, 13}, {100, 0, 13}, {100, 0, 22.7f}}});
    Pinch(0.3f);
    TurnWheel(-1);
    EXPECT_FLOAT_EQ(fight.FieldOfView(), 7);
    cameras.ActiveCamera(SceneType::NONE);
    EXPECT_FALSE(fight.checkLimit);
}

TEST_F(SceneCameras, TheBattleCameraTellsTapsFromDrags) {
    auto& battle = Activate<BattleCamera>(SceneType::BATTLE);
    SceneObject& unit = SceneObject::New("unit");
    unit.SetLayer(Service<Layers>().Find("SingleBattleTouchable"));
    unit.AddComponent<BoxCollider>().size = {40, 2, 40};
    // Both boxes are centred on the origin and the roof's encloses the unit's. Their tops lie at y
    // = 5 and y = 1, so the reported height tells which of them was hit.
    SceneObject::New("roof").AddComponent<BoxCollider>().size = {40, 10, 40};
    std::string heard;
    battle.TouchSceneObj = [&](SceneObject* object) { heard += object->name; };
    battle.TouchScenePoint = [&](float x, float y, float) { heard += fmt::format("@{:.1f},{:.1f} ", x, y); };
    battle.DragEnd = [&] { heard += "drag "; };

    // A movement of 4.9 pixels still counts as a tap and is reported with its object and point,
    // while 5 pixels already make a drag.
    Drag(MIDDLE, {4.9f, 0});
    Drag(MIDDLE, {5, 0});
    Tap({700, 100});
    Drag(AddWidget({0, 0}), {100, 0});
    battle.clickLayer = "";
    Drag(MIDDLE, {1, 0});
    EXPECT_EQ(heard, "unit@5.9,1.0 drag roof@1.2,5.0 ");
}

TEST_F(SceneCameras, TheBattleCameraIsBoundedOrMirrored) {
    auto& battle = Activate<BattleCamera>(SceneType::BATTLE);
    // A bound holds the lowest x, the highest x, the highest z and the lowest z. The orthographic
    // view reaches 600 to each side in x and 300 in z, so the second case gives 0 + 600 and 100 -
    // 300 = -200. In perspective, 90 degrees from a height of 100 reach 200 and 100, which gives
    // the last case.
    const struct {
        bool orthographic;
        Vector4 bound;
        Vector3 expected;
    } cases[] = {
        {true, {-1000, 1000, 1000, -1000}, {50, 100, 20}},
        {true, {0, 2000, 100, -1000}, {600, 100, -200}},
        {true, {0, 0, 0, 0}, {-50, 100, -20}},
        {false, {0, 2000, 2000, 0}, {200, 100, 100}},
    };
    battle.GetCamera()->fieldOfView = 90;
    for (const auto& one : cases) {
        battle.GetTransform().SetPosition({50, 100, 20});
        battle.GetCamera()->orthographic = one.orthographic;
        battle.cameraBound = one.bound;
        battle.SetBound();
        EXPECT_THAT(battle.GetTransform().Position(), Near(one.expected));
    }
}

TEST_F(SceneCameras, TheCityMaskCameraPublishesAMatrixForDirections) {
    const ValueId matrixId("_CityFogCameraMatrix");
    auto& follower = SceneObject::New("fog").AddComponent<CityFogMaskCamera>();
    follower.SetCityCamera(cameras.getCamera(SceneType::CITY));
    RunFrames();
    EXPECT_FALSE(Service<ShaderGlobals>().values.Find(matrixId));

    auto& mask = SceneObject::New("mask").AddComponent<Camera>();
    mask.GetTransform().SetPosition({300, 200, 100});
    follower.SetMaskCamera(&mask, "CityFogMask");
    RunFrames();
    // This direction points at the upper edge of a view 25 degrees high, so it must land on y = 1
    // in clip space. The mask camera stands away from the origin, and its position would shift the
    // result if the matrix contained it.
    const Vector4 topEdge(0, std::tan(glm::radians(12.5f)), 1, 1);
    const Vector4 clip = std::get<Matrix4>(*Service<ShaderGlobals>().values.Find(matrixId)) * topEdge;
    EXPECT_NEAR(clip.y / clip.w, 1, 1e-4f);
    EXPECT_NEAR(clip.x, 0, 1e-4f);
}

}  // namespace
}  // namespace marchland
