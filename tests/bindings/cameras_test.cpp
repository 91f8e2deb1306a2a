#include "cameras/camera_types.h"
#include "core/services/game_layers.h"
#include "script_test.h"
#include "support/ui_test.h"

namespace marchland {
namespace {

using CameraScripts = ScriptTest;

TEST_F(CameraScripts, SetUpTheCityCameraHearItAndPickTheGround) {
    DefineGameLayers();
    RegisterCameraTypes();
    RunScript(R"(
        cameras = CameraManager.Instance
        cameras:InitializeCamera()
        cameras:ActiveCamera(SceneType.CITY)
        city = cameras:getCameraObject(SceneType.CITY):GetComponent("CityCamera")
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
    for (const char* pick :
         {"touched", "cameras:GetPlanePoint()", "cameras:GetPlanePoint(Vector3.new(640, 360, 0))",
          "Vector3.new(cameras:GetPlanePoint(640, 360, 0))", "Vector3.new(cameras:GetPlaneCenterPoint2())"}) {
        EXPECT_THAT(Eval<Vector3>(pick), Near({200, 0, 180}, 0.01f)) << pick;
    }
    EXPECT_THAT(ErrorOf("city:CheckIsOut({Vector3.new()}, {})"), testing::HasSubstr("at least 3 points"));
}

}  // namespace
}  // namespace marchland
