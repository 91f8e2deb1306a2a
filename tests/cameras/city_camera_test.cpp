/*
 * Drives a CityCamera with simulated drags, swipes, pinches, wheel turns and taps, and checks
 * where it ends up and which events it raises. Two helpers bring it into a known state, in
 * perspective over the x-z ground or orthographic over the x-y plane, and the expected numbers
 * follow from that state. Each test calls one of them first, because it also activates the camera.
 * The last test checks an invariant under random gestures instead.
 */
#include "cameras/city_camera.h"

#include <random>

#include "camera_test.h"
#include "cameras/fight_camera.h"
#include "platform/ui/world_panel.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class City : public CameraTest {
protected:
    /// Looks down at 45 degrees on the middle of a map 500 wide, from 100 away.
    CityCamera& Perspective() {
        auto& city = Activate<CityCamera>(SceneType::CITY);
        city.SetMoveType(1);
        city.SetMapSize(0, 0, 500, 500);
        // At 45 degrees the line of sight is √2 times as long as the camera is high, so a height
        // of 100 / √2, about 70.7, gives the distance of 100.
        city.SetCameraPos(0, 100 / std::sqrt(2.0f), 0, 0);
        city.SetCameraCenter();
        return city;
    }
    /// Of size 900, over the middle of a map 20000 wide in the x-y plane.
    CityCamera& Orthographic() {
        camera.orthographic = true;
        place.SetAngles({});
        auto& city = camera.GetSceneObject().RequireComponent<CityCamera>();
        city.SetMapSize(0, 0, 20000, 20000);
        return Activate<CityCamera>(SceneType::CITY);
    }
    float ViewDistance() { return glm::distance(place.Position(), cameras.GetPlaneCenterPoint()); }

    Camera& camera = *cameras.getCamera(SceneType::CITY);
    Transform& place = camera.GetTransform();
};

TEST_F(City, ADragPansByTheZoomAndStopsAtTheMapsEdge) {
    CityCamera& city = Orthographic();
    // At size 900 a pixel of drag pans by 2.7 units: 100 pixels take 270 off x, and 50 pixels add
    // 135 to y.
    Drag(MIDDLE, {100, 50});
    EXPECT_THAT(place.Position(), Near({10000 - 270, 10000 + 135, -200}, 0.01f));

    Drag(AddWidget({0, 0}), {100, 0});
    city.LockMove(true);
    Drag(MIDDLE, {100, 0});
    EXPECT_NEAR(place.Position().x, 10000 - 270, 0.01f);

    // Half the view is 1800 wide and 900 high, as the screen is twice as wide as high. So x is
    // raised from 0 to 1800, and y is lowered from 30000 to 20000 - 900 = 19100.
    city.SetInBounds({0, 30000, -200});
    EXPECT_THAT(place.Position(), Near({1800, 19100, -200}));
    // The view is 3600 wide, so it cannot respect both edges of this map. The far edge wins: a
    // centre at 1000 - 1800 = -800 puts the view's far side on it.
    city.SetMapSize(0, 0, 1000, 20000);
    city.SetInBounds();
    EXPECT_FLOAT_EQ(place.Position().x, 1000 - 1800);
}

TEST_F(City, AReleaseGlidesToRestAndNeverToNotANumber) {
    CityCamera& city = Orthographic();
    int ends = 0;
    city.cameraSlowMoveEndEvent = [&] { ++ends; };
    // At 2.7 units a pixel this swipe amounts to 5000 units. Slowing evenly to rest covers half of
    // that, 2500, and half the time covers 1 - 0.5 * 0.5 = 0.75 of the way.
    city.SwipEnd(-5000 / 2.7f, 0);
    RunFrames(25);
    EXPECT_NEAR(place.Position().x, 10000 + 2500 * 0.75f, 0.1f);
    RunFrames(25);
    EXPECT_NEAR(place.Position().x, 12500, 0.1f);
    EXPECT_EQ(ends, 1);

    Down(MIDDLE);
    for (int step = 1; step <= 5; ++step) Move(MIDDLE + Vector2(step * 20, 0));
    Up(MIDDLE + Vector2(100, 0));
    RunFrames(5);
    EXPECT_LT(place.Position().x, 12500 - 270 - 100);
    city.CameraStop();

    const Vector3 rest = place.Position();
    // Neither a swipe without length nor a moveSlow of zero may move the camera. NaN is unequal
    // even to itself, so the exact comparison below would fail on it too.
    city.SwipEnd(0, 0);
    RunFrames();
    city.moveSlow = 0;
    city.SwipEnd(100, 100);
    RunFrames();
    EXPECT_EQ(place.Position(), rest);
    EXPECT_EQ(ends, 3);
}

TEST_F(City, PinchAndWheelZoomAlongTheLineOfSight) {
    CityCamera& city = Perspective();
    float height = 0;
    city.cameraSizeEvent = [&](float value) { height = value; };
    TurnWheel(0.1f);
    EXPECT_NEAR(ViewDistance(), 100 - 7, 0.01f);
    EXPECT_FLOAT_EQ(height, place.Position().y);
    EXPECT_THAT(cameras.GetPlaneCenterPoint(), Near({250, 0, 250}, 0.01f));

    city.SetPinchSpd(50);
    Pinch(0.5f);
    EXPECT_NEAR(ViewDistance(), 93 + 25, 0.01f);
    TurnWheel(0.1f);
    EXPECT_NEAR(ViewDistance(), 150, 0.01f) << "after a pinch the wheel starts from the farthest zoom";

    cameras.LockMove();
    TurnWheel(0.1f);
    Pinch(2);
    EXPECT_NEAR(ViewDistance(), 150, 0.01f);
}

TEST_F(City, TheLimitPushesBackByTheOvershootOrUndoesTheMove) {
    CityCamera& city = Perspective();
    const Vector3 start = place.Position();
    const Vector3 square[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // The largest overshoot counts on each axis: x = 13 lies 3 past the edge at 10 and z = -1 lies
    // 1 before the edge at 0, so the camera moves by -3 and +1. Adding up the overshoots of 2 and
    // 3 would give -5 in x.
    EXPECT_FALSE(city.CheckIsOut(square, std::vector<Vector3>{{12, 0, 5}, {13, 0, -1}}));
    EXPECT_THAT(place.Position(), Near(start + Vector3(-3, 0, 1)));
    EXPECT_THAT(FailureOf([&] { city.CheckIsOut(std::span(square, 2), square); }), HasSubstr("at least 3 points"));

    city.SetInBounds(start);
    // The map is now narrow in one direction only, yet the drag is undone as a whole: the other
    // part of the move is not kept.
    city.SetMapSize(240, 0, 20, 500);
    Drag(MIDDLE, {20, 20});
    EXPECT_THAT(place.Position(), Near(start));
}

TEST_F(City, TouchesAreClassifiedAndOnlyASingleOneOnTheSceneIsPicked) {
    CityCamera& city = Perspective();
    std::vector<int> kinds;
    std::vector<Vector3> picks;
    city.clickEvent = [&](int kind) { kinds.push_back(kind); };
    cameras.RegisterLuaCallback([&](float x, float y, float z) { picks.emplace_back(x, y, z); });

    Tap(AddWidget({0, 0}, "CityBuilding"));
    Tap(AddWidget({100, 0}));
    Down(MIDDLE);
    // The second finger is still reported as kind 3, but it picks nothing, so two touches on the
    // scene leave one entry in picks.
    Down({600, 300}, 1);
    EXPECT_THAT(kinds, ElementsAre(1, 2, 3, 3));
    EXPECT_THAT(picks, ElementsAre(Near({250, 0, 250}, 0.01f)));
}

TEST_F(City, OnlyAWidgetThatCarriesTheTagItselfCountsAsABuilding) {
    CityCamera& city = Orthographic();
    std::vector<int> kinds;
    city.clickEvent = [&](int kind) { kinds.push_back(kind); };
    const auto [onBuilding, onChild] = AddBuildingWithUntaggedChild({0, 0});

    Tap(onBuilding);
    Tap(onChild);
    EXPECT_THAT(kinds, ElementsAre(1, 2));

    const Vector3 start = place.Position();
    Drag(onChild, {100, 0});
    EXPECT_THAT(place.Position(), Near(start)) << "a drag from the child is a drag on the UI";
    Drag(onBuilding, {100, 0});
    EXPECT_GT(glm::distance(place.Position(), start), 1) << "a drag from the building pans the city";

    const float size = camera.orthographicSize;
    Move(onChild);
    TurnWheel(0.5f, 3);
    EXPECT_FLOAT_EQ(camera.orthographicSize, size) << "the wheel over the child zooms nothing";
}

TEST_F(City, TaggingAPanelsObjectMakesATapOnAnyWidgetOfItsContentABuilding) {
    CityCamera& city = Orthographic();
    Service<ui::Stage>().hitTestCamera = &camera;
    std::vector<int> kinds;
    city.clickEvent = [&](int kind) { kinds.push_back(kind); };
    // In the middle of the view. An orthographic size of 900 over half the screen's 500 pixels makes a pixel 3.6 units.
    SceneObject& sign = SceneObject::New("Sign");
    sign.GetTransform().SetPosition({10000, 10000, 0});
    sign.GetTransform().SetLocalScale(Vector3(3.6f));
    const auto frame = Make<ui::Container>();
    frame->SetPosition({20, 20});
    const auto roof = Make<ui::Graph>();
    roof->DrawRect({50, 50}, 0, WHITE, WHITE);
    frame->AddChild(*roof);
    sign.AddComponent<ui::WorldPanel>().Content().AddChild(*frame);
    const Vector2 onRoof = MIDDLE + Vector2(45, 45);

    Tap(onRoof);
    // The same tap yields 2 before this call and 1 after it, although neither the container nor
    // the graph that is hit carries a tag itself.
    city.getchiild(sign.GetTransform(), "CityBuilding");
    Tap(onRoof);
    EXPECT_THAT(kinds, ElementsAre(2, 1));
}

TEST_F(City, TheEdgeFollowScrollsAtItsLimitedSpeedDespiteTheLock) {
    CityCamera& city = Perspective();
    const Vector3 start = place.Position();
    cameras.LockMove();
    city.SetMoveBorder(100, 100, 2);
    Move(MIDDLE);
    city.StartFollow();
    RunFrames(2);
    // The pointer is now 50 pixels from the right edge, inside the border of 100. The 6 units come
    // from here until StopFollow; the frames with the pointer in the middle and those after the
    // stop add nothing.
    Move({950, 250});
    RunFrames(2);
    city.StopFollow();
    RunFrames(2);
    EXPECT_THAT(place.Position(), Near(start + Vector3(6, 0, 0), 0.01f));
}

TEST_F(City, RandomGesturesKeepTheCityAndFightCamerasInsideTheirPolygons) {
    CityCamera& city = Perspective();
    city.moveSlow = 300;
    auto& fight = cameras.getCameraObject(SceneType::FIGHT)->RequireComponent<FightCamera>();
    fight.SetPointCfg({{{0, 0, 0}, {500, 0, 0}, {500, 0, 500}, {0, 0, 500}}});
    fight.moveRate = 0.5f;

    std::mt19937 random(7);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const auto switchCameras = [&] {
        const bool toFight = city.IsRunning();
        cameras.ActiveCamera(toFight ? SceneType::FIGHT : SceneType::CITY);
        // Leaving the fight camera clears this flag, so every switch to it has to set it again.
        fight.checkLimit = toFight;
    };
    // In the middle of a gesture, from inside its own callbacks.
    city.cameraMoveEvent = [&] {
        if (between(0, 1) < 0.01f) switchCameras();
        if (between(0, 1) < 0.01f) Service<Scene>().Replace("1002", {});
    };
    cameras.RegisterLuaCallback([&](float, float, float) { between(0, 1) < 0.1f ? switchCameras() : void(); });

    for (int step = 0; step < 5000; ++step) {
        const Vector2 point(between(0, 1000), between(0, 500));
        const int finger = between(0, 1) < 0.1f ? 1 : 0;
        const float choice = between(0, 1);
        // A choice below 0.1 turns the wheel and then also presses the finger, so zooms and
        // touches fall into the same step.
        if (choice < 0.15f && finger == 0) TurnWheel(between(-0.5f, 0.5f));
        choice < 0.1f ? Down(point, finger) : choice < 0.3f ? Up(point, finger) : Move(point, finger);

        for (const SceneCamera* served : std::initializer_list<SceneCamera*>{&city, &fight}) {
            const Footprint footprint = served->GroundFootprint().value();
            for (const Vector3& corner : footprint) {
                // The rectangle runs from -0.01 to 500.01, which leaves room for rounding. The
                // extra parentheses keep the commas within the braces from splitting the macro's
                // argument.
                ASSERT_TRUE((Rect{-0.01f, -0.01f, 500.02f, 500.02f}.Contains({corner.x, corner.z}))) << step;
            }
        }
    }
}

}  // namespace
}  // namespace marchland
