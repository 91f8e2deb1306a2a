/*
 * Tests what scripts do with widgets, timers, world panels, coordinate helpers, widget pictures
 * and the statistics panel. The fixture registers the types and a small package whose items the
 * scripts create by name. Clicks are fed in at UI pixels and frames are run by hand, so handlers
 * and timers fire at known moments. Tests that project points or draw first set a screen size,
 * since the expected numbers follow from it.
 */
#include "support/ui_test.h"

#include "bindings/script_test.h"
#include "cameras/camera_manager.h"
#include "core/script/lua_api.h"
#include "core/stats/runtime_stats.h"
#include "platform/device/screen.h"
#include "platform/graphics/texture.h"
#include "platform/scene/type_table.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

class UiScriptTest : public ScriptTest {
protected:
    UiScriptTest() {
        RegisterGraphicsTypes();
        ui::RegisterUiTypes();
        // Only the left half of the Sign is filled, with red at about half alpha (0x80 of 0xff).
        // Tests use the empty right half to see what is not touched or drawn.
        AddTestPackage(R"(
            <button name="Row" size="100,30"><label name="title"/></button>
            <list name="List" size="100,60" rows="Row"/>
            <component name="Sign" size="20,10"><graph size="10" fill="#ff000080"/></component>)");
    }

    /// The city's camera, active, at the origin and looking along z.
    static Camera& ActivateCamera() {
        CameraManager& cameras = CameraManager::Instance();
        cameras.InitializeCamera();
        cameras.ActiveCamera(SceneType::CITY);
        Camera& camera = *cameras.getActiveCamera();
        // Position and rotation are reset so that the expected points can be worked out by hand.
        // The field of view of 90 makes half the picture's height equal to the distance.
        camera.GetTransform().SetPosition({});
        camera.GetTransform().SetRotation({});
        camera.fieldOfView = 90;
        return camera;
    }
};

TEST_F(UiScriptTest, AScriptBuildsWidgetsAndHearsThemThroughOneSlot) {
    // Each widget has one click slot: the second OnClick replaces the first, and nil empties it.
    // The handler empties it from inside its own call, so the second of the two clicks adds
    // nothing.
    RunScript(R"(
        heard = {}
        holder = Container.new()
        holder:SetPosition(100, 50)
        button = Packages.Create("Test", "Row")
        holder:AddChild(button)
        Stage.root:AddChild(holder)
        button:OnClick(function() heard[#heard + 1] = "replaced" end)
        button:OnClick(function(target, x, y)
            heard[#heard + 1] = ("%s %d %d"):format(target == button, x, y)
            button:OnClick(nil)
        end)
        holder.tag = "CityBuilding"
        holder:SetName("Barracks"))");
    ClickAt({110, 60});
    ClickAt({110, 60});
    // The tag was set on the holder but is read through the button inside it.
    EXPECT_EQ(Show("table.concat(heard, '|'), button.tag, SceneObject.Find('Barracks') == holder.displayObject"),
              "true 110 60, CityBuilding, true");
    // The holder is at (100, 50), so the touch at (110, 60) is (10, 10) within the button.
    EXPECT_EQ(Show("FunctionUtil.GlobalToLocalNoGc(button, Stage.touchPosition)"), "10.0, 10.0");

    RunScript("holder:Destroy()");
    RunFrames();
    EXPECT_EQ(Show("#Stage.root.children, SceneObject.Find('Barracks')"), "0, nil");
    // The button went with its holder. The script still has its reference, and using it raises an
    // error instead of reaching a dead widget.
    EXPECT_THAT(ErrorOf("button.title = 'x'"), HasSubstr("destroyed"));
    EXPECT_THAT(ErrorOf("Stage.root:GetChild('none')"), HasSubstr("no child \"none\""));
}

TEST_F(UiScriptTest, ListsCountFromOne) {
    // Rows are 30 high and the list shows 60, so scrolling to the third of three rows moves the
    // content up by 30. A click at y 10 then lands at 40 in the content, which is row 2.
    RunScript(R"(
        list = Packages.Create("Test", "List")
        Stage.root:AddChild(list)
        for row = 1, 3 do list:AddItem().title = "row " .. row end
        list:OnItemClick(function(index) clicked = list.children[index].title end)
        list:ScrollToItem(3))");
    EXPECT_EQ(Show("list.selectedIndex"), "nil");
    ClickAt({10, 10});
    EXPECT_EQ(Show("clicked, list.selectedIndex"), "row 2, 2");
    EXPECT_THAT(ErrorOf("list.selectedIndex = 0"), HasSubstr("counted from 1"));
}

TEST_F(UiScriptTest, ATimerCanBeStoppedAtAnyTime) {
    // The one-shot timer stops the counter and also itself, while its own callback is running.
    RunScript(R"(
        frames = 0
        counter = Timers.EveryFrame(function() frames = frames + 1 end)
        once = Timers.After(0.3, function() counter:Stop() once:Stop() end))");
    RunFrames(6, 0.1f);
    // The third frame reaches 0.3 s and is still counted. Stopping again is harmless and returns
    // no value: in the middle of the list that shows as nil, at the end as nothing at all.
    EXPECT_EQ(Show("frames, counter:Stop(), once:Stop()"), "3, nil");
}

TEST_F(UiScriptTest, AScriptPutsATouchablePanelInTheWorld) {
    ActivateCamera();
    // The content is read only after package and item are set, since they name what it shows. The
    // click handler destroys the object that holds the panel being clicked.
    RunScript(R"(
        local object = SceneObject.new("Sign")
        object:SetPosition(0, 0, 360)
        panel = object:AddComponent("WorldPanel")
        panel.package, panel.item = "Test", "Sign"
        panel.content:OnClick(function() object:Destroy() end))");
    // This point is over the empty right half of the Sign, so the click does nothing. The next
    // one, 10 pixels to the left, is on the graph.
    ClickAt({655, 365});
    EXPECT_NE(Show("SceneObject.Find('Sign')"), "nil");
    ClickAt({645, 365});
    EXPECT_EQ(Show("SceneObject.Find('Sign')"), "nil");
}

TEST_F(UiScriptTest, WorldPointsConvertAndFlipBehindTheCamera) {
    // This must come before a camera is activated. With no scene type given, the error names type
    // 0.
    EXPECT_THAT(ErrorOf("FunctionUtil.ConverToUIPoint(0, 0, 1)"), HasSubstr("no camera for the scene type 0"));
    Service<Screen>() = {1920, 1080};
    Camera& camera = ActivateCamera();
    SetGlobal("camera", &camera);
    // At 90 degrees a unit at the distance 540 is a pixel, so this point projects to (100, 200) from behind.
    RunScript("F, behind = FunctionUtil, Vector3.new(860, 340, -540)");
    // A point behind the camera has its projected pixel negated before y is turned to count from
    // the top: (100, 200) becomes (-100, -200), then y is 1080 + 200 = 1280. The form that takes a
    // camera does not negate and gives 1080 - 200 = 880. ConverToUIPoint3 keeps the depth as z.
    const std::vector<std::pair<std::string, Vector3>> cases{
        {"Vector3.new(F.ConverToUIPoint(0, 0, 10))", {960, 540, 0}},
        {"Vector3.new(F.ConverToUIPoint(behind).x, F.ConverToUIPoint(behind, 1).y)", {-100, 1280, 0}},
        {"Vector3.new(F.ConverToUIPointNoGc(behind))", {-100, 1280, 0}},
        {"F.ConverToUIPoint3(behind)", {-100, 1280, -540}},
        {"Vector3.new(F.ConverToUIPointByCam(860, 340, -540, camera))", {100, 880, 0}},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_THAT(Eval<Vector3>(expression), Near(expected, 0.01f)) << expression;
    }
    EXPECT_THAT(ErrorOf("F.ConverToUIPoint(behind, 5)"), HasSubstr("scene type 5"));

    camera.cullingMask = 0b111;
    // The call takes a layer out of the mask. Layer 33 wraps round to 33 - 32 = 1 and clears that
    // bit; layer 4 is off already and stays off.
    RunScript("F.SetCameraCullingMask(camera, 33) F.SetCameraCullingMask(camera, 4)");
    EXPECT_EQ(camera.cullingMask, 0b101);
}

TEST_F(UiScriptTest, AConvertedPointLandsWhereTheObjectIsDrawn) {
    Service<Screen>() = {200, 120};
    Service<Pipeline>().StartDrawing();
    ActivateCamera().GetTransform().SetAngles({10, -20, 5});
    // The quad's centre is (-8, 2, 10), the point converted below. The camera is tilted on all
    // three axes so that a mistake in any of them would show.
    AddQuad({-8.5f, 1.5f, 1, 1}, *ColorMaterial(RED), 10);
    RunFrames();
    const Image picture = Graphics::CaptureScreen();
    Vector3 sum;
    for (int y = 0; y < 120; ++y) {
        // Sums pixel centres weighted by their red, with the weight itself in z, so x / z and y /
        // z give the middle of the drawn quad. Picture rows count from the bottom and UI rows from
        // the top, hence 120 - y. Any red in the background would pull the result off.
        for (int x = 0; x < 200; ++x) sum += Vector3(x + 0.5f, 120 - y - 0.5f, 1) * picture.Pixel(x, y).r;
    }
    EXPECT_THAT(Eval<Vector3>("Vector3.new(FunctionUtil.ConverToUIPoint(-8, 2, 10))"),
                Near({sum.x / sum.z, sum.y / sum.z, 0}, 0.75f));
}

TEST_F(UiScriptTest, RotationHelpersAgreeWithArithmetic) {
    // Each case turns a fresh transform that starts at 90 degrees about y and reads one direction
    // from it. The look helper rebuilds the quaternion from its four fields, so those are tested
    // too.
    RunScript(R"(
        F, V = FunctionUtil, Vector3.new
        function turned(turn, axis)
            local transform = SceneObject.new("Turned").transform
            transform.angles = V(0, 90, 0)
            turn(transform)
            return V(F.GetObjDirection(transform, axis))
        end
        function look(forward, up)
            local q = F.QuaternionLookRotation(forward, up)
            return Quaternion.new(q.x, q.y, q.z, q.w)
        end
        east, down = look(V(5, 0, 0), V(0, 1, 0)), look(V(0, -1, 0), V(0, 0, 1)))");
    const float half = std::sqrt(0.5f);
    // Axes 0, 1 and 7 read forward here, 2 reads up and 3 right. Half of the way from 90 degrees
    // to z is 45, and an amount of 9 acts as 1. A last argument of 0 turns about the world's axis
    // and 1 about the object's own. In the product the right-hand rotation works first: down takes
    // y to z, then east takes z to x.
    const std::vector<std::pair<std::string, Vector3>> cases{
        {"turned(function() end, 3)", {0, 0, -1}},
        {"turned(function(t) F.QuaternionLerp(t, 0, 0, 4, 0.5) end, 7)", {half, 0, half}},
        {"turned(function(t) F.QuaternionLerp(t, 0, 0, 4, 9) end, 0)", {0, 0, 1}},
        {"turned(function(t) F.TransformRotate(t, 90, 0, 0, 0) end, 2)", {0, 0, 1}},
        {"turned(function(t) F.TransformRotate(t, 90, 0, 0, 1) end, 2)", {1, 0, 0}},
        {"turned(function(t) F.LookAt(t, 0, 3, -4) end, 1)", {0, 0.6f, -0.8f}},
        {"F.QuaternionMulVector(F.QuaternionMul(east, down), V(0, 1, 0))", {1, 0, 0}},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_THAT(Eval<Vector3>(expression), Near(expected)) << expression;
    }
    // Forward along up leaves no sideways direction to build a rotation from. This pins the exact
    // value returned, whose length is not 1.
    EXPECT_EQ(Eval<Vector4>("F.QuaternionLookRotation(V(0, 1, 0), V(0, 1, 0))"), Vector4(0.5f, 0, 0, -0.5f));

    // Numbers after the second are dropped. An array with fewer than two is an error that names
    // it, counted from 1.
    EXPECT_THAT(Eval<std::vector<Vector2>>("F.ArrayToList({{1, 2, 9}, {3, 4}})"),
                ElementsAre(Vector2(1, 2), Vector2(3, 4)));
    EXPECT_THAT(ErrorOf("F.ArrayToList({{1, 2}, {3}})"), HasSubstr("array 2"));
}

TEST_F(UiScriptTest, EachShotGetsTheWidgetsPictureInTheNextFrame) {
    // Two shots of one widget are asked for in the same frame, and each must get its picture. In
    // the second callback the assignment ends at shot, and the error call is a statement of its
    // own, so the picture is stored before it raises. The last widget is gone before its shot can
    // be taken.
    RunScript(R"(
        sign, shots = Packages.Create("Test", "Sign"), {}
        FunctionUtil.ShotTexture(sign, function(shot) shots[1] = shot end)
        FunctionUtil.ShotTexture(sign, function(shot) shots[2] = shot error("after the shot") end)
        local doomed = Container.new()
        FunctionUtil.ShotTexture(doomed, print)
        doomed:Destroy())");
    RunFrames();
    const auto shots = Eval<std::vector<Texture2D*>>("shots");
    ASSERT_EQ(shots.size(), 2u);
    // C++ counts from 0, so this is the second shot, the one whose callback raised.
    EXPECT_EQ(shots[1]->Width(), 20);
    EXPECT_THAT(shots[1]->Pixels().Pixel(5, 5), IsColor({1, 0, 0, 0.5f}));
    EXPECT_THAT(shots[1]->Pixels().Pixel(15, 5), IsColor({}));
    // Taking the shots must not leave the widget painting into a texture.
    EXPECT_FALSE(Eval<ui::Widget*>("sign")->PaintingTexture());
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("after the shot"), HasSubstr("Widget")));
}

TEST_F(UiScriptTest, TheStatsPanelShowsTrueFigures) {
    Service<Screen>() = {320, 400};
    Service<Pipeline>().StartDrawing();
    AddPixelCamera().backgroundColor = BLUE;
    AddQuad({300, 0, 10, 10}, *ColorMaterial(RED));
    RunFrames();
    auto& stats = SceneObject::New("Stats").AddComponent<RuntimeStats>();
    SetGlobal("stats", &stats);
    // The step is 1/32 s, which a float holds exactly. One frame is too little for a rate, so it
    // still shows 0; the later run passes a whole second and gives 32 frames at 31.25 ms.
    RunFrames(1, 0.03125f);
    EXPECT_THAT(stats.Text(), testing::StartsWith("SetPass Calls: 1\nDraw Calls: 1\nVertices: 4\nTriangles: 2\n"
                                                  "FPS: <color=#FF0000>0</color>\n单帧: 0 ms\nCPU信息: "));
    EXPECT_THAT(stats.Text(), testing::EndsWith("Lua内存:  MB\n分辨率: 320x400 缩放:1\n性能模式: 极简\n"));
    // The panel covers this pixel, so the blue behind it is darkened. Once the panel is disabled,
    // the plain blue is back.
    EXPECT_LT(Graphics::CaptureScreen().Pixel(220, 40).b, 0.5f);

    Service<Pipeline>().renderScale = 0.75f;
    // The mode comes from a Lua global, and the text changes only after updateData has been called
    // with it set. The Lua memory figure is blank before that.
    RunScript("performanceMode = -1 stats:updateData()");
    RunFrames(33, 0.03125f);
    EXPECT_THAT(stats.Text(), HasSubstr("FPS: 32\n单帧: 31.25 ms\n"));
    EXPECT_THAT(stats.Text(), ContainsRegex("Lua内存: 0\\.[0-9][0-9] MB\n分辨率: 320x400 缩放:0.75\n性能模式: 精致"));

    stats.SetEnabled(false);
    RunFrames();
    EXPECT_THAT(Graphics::CaptureScreen().Pixel(220, 40), IsColor(BLUE));
}

}  // namespace
}  // namespace marchland
