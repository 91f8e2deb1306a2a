/*
 * Tests the camera registry, the touch router and the entry into scenes. The registry tests switch
 * cameras directly and look at the stack, masks and ground points. The scene tests write real
 * bundles to a folder, let the bundle manager load them while frames run, and wait for the
 * callbacks. Entering a scene ties the parts together: the bundle is loaded, the scene replaced,
 * and the matching camera activated with the UI camera on its stack.
 */
#include "camera_test.h"
#include "cameras/touch_manager.h"
#include "cameras/world_manager.h"
#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/services/routine_host.h"
#include "platform/graphics/light.h"
#include "support/bundle_files.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Registry = CameraTest;

TEST_F(Registry, OneCameraIsOnAndCarriesTheUiCameraOnce) {
    Camera* battle = cameras.getCamera(SceneType::BATTLE);
    Camera* world = cameras.getCamera(SceneType::WORLD);
    cameras.ActiveCamera(SceneType::BATTLE);
    Camera* uiCamera = &Service<ui::Stage>().UiCamera();
    // The UI camera is on the stack of one scene camera at a time. The switch to the world below
    // must take it off this one, or the UI would belong to two.
    EXPECT_THAT(battle->stack, ElementsAre(uiCamera));
    EXPECT_EQ(uiCamera->renderType, CameraRenderType::Overlay);

    cameras.ActiveCamera(SceneType::WORLD);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_THAT(battle->stack, IsEmpty());
    EXPECT_TRUE(world->IsRunning());
    EXPECT_TRUE(world->cullingMask & LayerBit("WorldLine"));
    EXPECT_FALSE(battle->cullingMask & (LayerBit("WorldLine") | LayerBit("World") | LayerBit("UI")));

    // NONE switches the running camera off but leaves it as the active one, with its stack
    // untouched.
    cameras.ActiveCamera(SceneType::NONE);
    EXPECT_FALSE(world->IsRunning());
    EXPECT_EQ(cameras.getActiveCamera(), world);
    EXPECT_THAT(world->stack, ElementsAre(uiCamera));
    EXPECT_FALSE(cameras.getCamera(static_cast<SceneType>(5)));

    // Replacing the scene destroys the stacked UI camera, so the entry reads as null. The stack
    // holds the current one only after the second replacement.
    Service<Scene>().Replace("1000", {});
    EXPECT_FALSE(world->stack.back()) << "the new UI camera is only stored";
    Service<Scene>().Replace("1001", {});
    EXPECT_THAT(world->stack, ElementsAre(&Service<ui::Stage>().UiCamera()));
}

TEST_F(Registry, PicksMeetTheGroundOrGiveZero) {
    // With no camera active yet there is nothing to cast a ray from, and the answer is zero.
    EXPECT_EQ(cameras.GetPlaneCenterPoint(), Vector3());
    cameras.ActiveCamera(SceneType::WORLD);
    // The camera is 14 high and looks down at 40 degrees, so it meets the ground 14 / tan 40 =
    // 16.7 away. Its heading lies midway between x and z, which makes that about 11.8 along each.
    const float ahead = 14 / std::tan(glm::radians(40.0f)) / std::sqrt(2.0f);
    EXPECT_THAT(cameras.GetPlaneCenterPoint(), Near({ahead, 0, ahead}));
    EXPECT_THAT(cameras.GetPlanePoint({1000, 0}), Near(cameras.GetCorners().value()[1]));

    // Tilted 10 degrees upwards, the middle ray never meets the ground. The point is then zero,
    // while the corners are absent altogether.
    cameras.getActiveCamera()->GetTransform().SetAngles({-10, 0, 0});
    EXPECT_EQ(cameras.GetPlaneCenterPoint(), Vector3());
    EXPECT_FALSE(cameras.GetCorners());
}

TEST_F(Registry, ShadowsSwitchOnlyOnTheMainLightsActiveOrNot) {
    auto& sun = SceneObject::New("Directional Light").AddComponent<Light>();
    auto& lamp = SceneObject::New("Lamp").AddComponent<Light>();
    // The sun is inactive and must be found all the same. The lamp differs from it in name and
    // stays as it was.
    sun.GetSceneObject().SetActive(false);
    cameras.OpenOrCloseShadow(true);
    EXPECT_EQ(sun.shadows, LightShadows::Hard);
    EXPECT_EQ(lamp.shadows, LightShadows::None);
}

// Notes each call as a letter, so one string shows both which handlers ran and in what order.
struct Listener : Object {
    void A() { heard += "a"; }
    void B() { heard += "b"; }
    void Moved(float, float) { heard += "m"; }
    std::string heard;
};

TEST_F(Registry, TheTouchRouterHoldsAHandlerOnceAndDropsMovesThatBeganOnTheUi) {
    TouchManager& touches = TouchManager::Instance();
    Listener listener;
    touches.AddSwipeBegin(Handler<&Listener::A>(&listener));
    touches.AddSwipeBegin(Handler<&Listener::B>(&listener));
    // Adding a handler again does not double it but moves it to the end, which is why b is heard
    // before a.
    touches.AddSwipeBegin(Handler<&Listener::A>(&listener));
    touches.AddSwipeMove(Handler<&Listener::Moved>(&listener));
    const Vector2 button = AddWidget({0, 0});

    Drag(MIDDLE, {100, 0});
    Drag(button, {100, 0});
    touches.checkTouchUI = false;
    Drag(button, {100, 0});
    // The second drag starts on the widget, so its move is dropped while its beginning is still
    // heard. With checkTouchUI off the third drag is heard in full.
    EXPECT_EQ(listener.heard,
              "bam"
              "ba"
              "bam");
}

class SceneEntry : public CameraTest {
protected:
    SceneEntry() {
        // Entering a scene replaces the old one, and the routine host would go with it, along with
        // the routines it runs.
        RoutineHost::Instance()->GetSceneObject().KeepAcrossScenes();
        WriteManifest(folder.Path());
        FileUtil::Instance().SetSearchPath({folder.Path() + "/"});
        // Bundle loading advances only when Update is called, so it is tied to every frame for as
        // long as the fixture lives.
        _tick = engine.At(FramePhase::Loads).Subscribe([] { ABManager::Instance().Update(); });
    }

    // Kept out of the constructor because one test needs to try an entry before the manifest is
    // loaded.
    void Init() {
        bool ready = false;
        ABManager::Instance().Init([&] { ready = true; });
        RunUntil([&] { return ready; });
    }
    // The scene holds one object named after its id, by which a test can tell which scene is
    // loaded.
    void WriteScene(const std::string& id) {
        WriteBundle(folder.Path(), "scenes/" + id + ".ab",
                    {{id + ".scene", R"({"type": "Scene", "objects": [{"name": "in )" + id + R"("}]})"}});
    }
    // Waits for the callback before returning, since the callback writes to a local variable.
    void Enter(int id) {
        int entered = 0;
        worlds.EnterWorld(id, [&](int sceneId) { entered = sceneId; });
        RunUntil([&] { return entered == id; });
    }

    WorldManager& worlds = WorldManager::Instance();

private:
    Subscription _tick;
};

TEST_F(SceneEntry, LoadsTheSceneThenActivatesItsCamera) {
    WriteScene("1001");
    WriteScene("2001");
    Init();
    Enter(1001);

    std::vector<bool> inWorld;
    const auto note = [&](int) { inWorld.push_back(worlds.IsInWorld()); };
    // The same scene is asked for twice before it has loaded. Both callbacks run, the first before
    // IsInWorld turns true and the second after.
    worlds.EnterWorld(2001, note);
    worlds.EnterWorld(2001, note);
    RunUntil([&] { return inWorld.size() == 2; });
    EXPECT_THAT(inWorld, ElementsAre(false, true));
    EXPECT_TRUE(Service<Scene>().Find("in 2001"));
    EXPECT_THAT(cameras.getCamera(SceneType::WORLD)->stack, ElementsAre(cameras.getStageCamera()));

    std::string loaded;
    // A single scene is loaded by name and leaves the active camera alone.
    worlds.EnterSingleScene("1001", [&](const std::string& name) { loaded = name; });
    RunUntil([&] { return loaded == "1001"; });
    EXPECT_EQ(cameras.getActiveCamera(), cameras.getCamera(SceneType::WORLD));
    EXPECT_THAT(FailureOf([&] { worlds.EnterSingleScene("main"); }), HasSubstr("\"main\""));
}

TEST_F(SceneEntry, AnEntryThatFailedIsTriedAgain) {
    // Without a manifest the entry fails at the call itself. After Init a missing scene fails only
    // later, as an error in the console, and its callback must not run.
    EXPECT_THAT(FailureOf([&] { worlds.EnterWorld(3001); }), HasSubstr("manifest"));
    Init();
    worlds.EnterWorld(3001, [](int) { ADD_FAILURE() << "there is no such scene"; });
    RunUntil([&] { return !console.Lines(LogType::Error).empty(); });
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("scene 3001")));
    EXPECT_FALSE(worlds.IsInWorld());

    WriteScene("3001");
    // The failed lookup is remembered, so the new bundle would not be found without this. The
    // entry must also not take 3001 for a scene it is in already.
    FileUtil::Instance().ClearCachePath();
    Enter(3001);
    EXPECT_TRUE(Service<Scene>().Find("in 3001"));
}

}  // namespace
}  // namespace marchland
