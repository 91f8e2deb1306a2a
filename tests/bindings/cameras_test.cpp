/*
 * Exercises the city and fight cameras through their Lua interface, with simulated clicks, drags
 * and wheel turns as input. StartCamera prepares the chosen scene's camera and leaves it in a Lua
 * global, which the test then configures. Results come back through callbacks that set globals or
 * through queries on the camera and its manager.
 */
#include <fmt/format.h>

#include "cameras/camera_types.h"
#include "core/services/game_layers.h"
#include "script_test.h"
#include "support/ui_test.h"

namespace marchland {
namespace {

class CameraScripts : public ScriptTest {
protected:
    /// Sets the cameras up with that scene's camera active, which the script then calls `name`, beside the manager
    /// `cameras`.
    void StartCamera(std::string_view scene, std::string_view component, std::string_view name) {
        // Layers and types are set up before the script runs, since the script already uses the
        // bound names. Its text is a format string, so a literal brace added to it would have to
        // be doubled.
        DefineGameLayers();
        RegisterCameraTypes();
        RunScript(fmt::format(R"(
            cameras = CameraManager.Instance
            cameras:InitializeCamera()
            cameras:ActiveCamera(SceneType.{0})
            {2} = cameras:getCameraObject(SceneType.{0}):GetComponent("{1}"))",
                              scene, component, name));
    }
};

TEST_F(CameraScripts, SetUpTheCityCameraHearItAndPickTheGround) {
    StartCamera("CITY", "CityCamera", "city");
    // The mask with all 32 bits set reads back as -1 because it is held as a signed 32-bit number.
    RunScript(R"(
        city:SetMoveType(1)
        city:SetMapSize(0, 0, 500, 500)
        city:SetCameraPos(0, 80, 0, 0)
        city:SetInBounds(200, 80, 100)
        city:SetInBounds()
        city:GetCamera().cullingMask = 0xFFFFFFFF
        assert(city:GetCamera().cullingMask == -1)
        city.clickEvent = function(kind) clicked = kind end
        cameras:RegisterLuaCallback(function(x, y, z) touched = Vector3.new(x, y, z) end))");
    ClickAt({640, 360});

    EXPECT_EQ(Show("clicked == CitySceneClickType.other"), "true");
    // The callback's point and four forms of query must all give the same spot. It lies 80 beyond
    // the z of 100 given to SetInBounds, as far ahead as the height of 80, which fits a view
    // tilted down by 45 degrees.
    for (const char* pick :
         {"touched", "cameras:GetPlanePoint()", "cameras:GetPlanePoint(Vector3.new(640, 360, 0))",
          "Vector3.new(cameras:GetPlanePoint(640, 360, 0))", "Vector3.new(cameras:GetPlaneCenterPoint2())"}) {
        EXPECT_THAT(Eval<Vector3>(pick), Near({200, 0, 180}, 0.01f)) << pick;
    }
    EXPECT_THAT(ErrorOf("city:CheckIsOut({Vector3.new()}, {})"), testing::HasSubstr("at least 3 points"));
}

TEST_F(CameraScripts, TaggingABoxOfUiMakesATapOnAnyWidgetInItABuilding) {
    StartCamera("CITY", "CityCamera", "city");
    // Each square is 50 wide. Added up through their parents, they cover x from 100 to 150, 150 to
    // 200 and 300 to 350, so the three taps land in one square each.
    RunScript(R"(
        city.clickEvent = function(kind) clicked = kind end
        local function square(x, y)
            local graph = Graph.new()
            graph:DrawRect(Vector2.new(50, 50), 0, Color.new(1, 1, 1, 1), Color.new(1, 1, 1, 1))
            graph:SetPosition(x, y)
            return graph
        end
        box = Container.new()
        box:SetPosition(100, 100)
        local wing = Container.new()
        wing:SetPosition(50, 0)
        wing:AddChild(square(0, 0))
        box:AddChild(square(0, 0))
        box:AddChild(wing)
        Stage.root:AddChild(box)
        Stage.root:AddChild(square(300, 100)))");
    // A child of the box, a child of its child, and a square beside it.
    const Vector2 taps[] = {{125, 125}, {175, 125}, {325, 125}};
    const auto kinds = [&] {
        std::string heard;
        for (const Vector2& tap : taps) ClickAt(tap), heard += Show("clicked");
        return heard;
    };
    // Before tagging, each tap reports kind 2. Tagging the box turns the first two into 1, the
    // nested one included, while the square beside it stays 2.
    EXPECT_EQ(kinds(), "222");
    RunScript(R"(city:getchiild(box.displayObject.transform, "CityBuilding"))");
    EXPECT_EQ(kinds(), "112");
}

TEST_F(CameraScripts, TheFightCameraTakesAnyPolygonAndRefusesAShortOneOnlyWhereTheLimitHoldsIt) {
    StartCamera("FIGHT", "FightCamera", "fight");
    // An empty list and a list of two points are both accepted here. The complaint comes only once
    // the limit is on and the camera is moved.
    RunScript(R"(
        fight:SetPointCfg({})
        fight:SetPointCfg({Vector3.new(0, 0, 0), Vector3.new(100, 0, 0)})
        function where() return fight.transform.position, fight.cameraFieldOfView end)");
    // The frames between Moved and Ended give the camera time to follow the finger.
    const auto drag = [this] {
        TouchAt(TouchPhase::Began, {640, 360});
        TouchAt(TouchPhase::Moved, {740, 360});
        RunFrames(20);
        TouchAt(TouchPhase::Ended, {740, 360});
    };
    // The wheel value is set for a single frame and put back to 0, or later frames would go on
    // zooming.
    const auto turnWheel = [this] {
        RunScript("Stage.wheelScrollVal = 0.5"), RunFrames(), RunScript("Stage.wheelScrollVal = 0");
    };

    RunScript("before = where()");
    drag();
    EXPECT_EQ(Show("where() ~= before"), "true") << "the short polygon does not matter while the limit is off";

    // Both values of where() are kept this time, because the wheel must leave the field of view
    // alone just as the drag leaves the position.
    RunScript("fight.CheckLimit = true before, fieldOfView = where()");
    drag();
    turnWheel();
    EXPECT_EQ(Show("where() == before, fight.cameraFieldOfView == fieldOfView"), "true, true");
    const std::vector<std::string> errors = console.TakeErrors();
    // Two gestures leave two errors in all, although the drag alone runs for 20 frames.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors) EXPECT_THAT(error, testing::HasSubstr("polygon of 2 points"));

    // Having no polygon differs from having a short one: the limit is still on, yet the camera
    // moves and nothing is reported.
    RunScript("fight:SetPointCfg(nil)");
    drag();
    EXPECT_EQ(Show("where() ~= before"), "true") << "without a polygon no limit applies";
    EXPECT_THAT(console.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace marchland
