/*
 * Loads a small scene from JSON and checks how its camera answers drags, pinches, the wheel and
 * pointer listeners. The fixture registers the graphics types before it loads the document, which
 * names them. Movement is smoothed over several frames, so the tests compare positions through
 * Settled, which first runs enough frames for the camera to come to rest.
 */
#include "camera_test.h"
#include "cameras/demo_rig/event_listener.h"
#include "platform/assets/scene_load.h"
#include "platform/graphics/graphics.h"

namespace marchland {
namespace {

/// The camera looks straight down from 30, and 500 pixels span 60 units of ground.
constexpr std::string_view RIG = R"({"type": "Scene", "objects": [
  {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 90}]},
  {"name": "Manager", "components": [{"type": "ProjManager", "dragPlane": "@Plane", "cameraRotation": [90, 0, 0]}]},
  {"name": "Plane", "layer": "CameraDragLayer", "active": false,
   "components": [{"type": "BoxCollider", "size": [1000, 0, 1000]}]},
  {"name": "EventSystem", "components": [{"type": "PointerSystem"}]},
  {"name": "UICanvas", "components": [{"type": "Canvas"}, {"type": "UIEventController"}], "children": [
    {"name": "dragPanel", "components": [{"type": "PointerArea"}]},
    {"name": "Button", "components": [{"type": "PointerArea", "area": [0, 0, 0.1, 1]}]}]}]})";

class DemoRig : public CameraTest {
protected:
    DemoRig() {
        RegisterGraphicsTypes();
        LoadSceneDocument("rig", RIG);
        RunFrames();
    }

    Vector3 Settled() {
        RunFrames(150);
        return Camera::Main()->GetTransform().Position();
    }
};

TEST_F(DemoRig, ADragPullsTheGroundWithinItsLimits) {
    EXPECT_THAT(Settled(), Near({0, 30, 0}));
    // A pixel spans 60 / 500 = 0.12 units of ground, so 200 pixels move the camera by 24, against
    // the direction of the drag.
    Drag(MIDDLE, {200, 0});
    EXPECT_THAT(Settled(), Near({-24, 30, 0}, 0.11f));
    // Each axis is limited separately: x would go on to -36 and is held at -24, while z still
    // takes its 12.
    Drag(MIDDLE, {100, 100});
    EXPECT_THAT(Settled(), Near({-24, 30, 12}, 0.11f)) << "the part along x would pass the limit";
    Drag({50, 250}, {-40, 100});
    EXPECT_THAT(Settled(), Near({-24, 30, 12}, 0.11f)) << "that finger came down on the button";
}

TEST_F(DemoRig, TheZoomSpringsBackInsideItsLimitWhenTheFingersLift) {
    Down(MIDDLE);
    Down({600, 250}, 1);
    // The last step ends at x = 890, where the finger is lifted. While the fingers are down the
    // height may sink to 24.6, below the limit of 25 to which it returns afterwards.
    for (int x = 610; x < 900; x += 10) Move({x, 250}, 1);
    EXPECT_THAT(Settled(), Near({0, 30 - 5.4f, 0}, 0.01f));
    Up({890, 250}, 1);
    Up(MIDDLE);
    EXPECT_THAT(Settled(), Near({0, 25, 0}, 0.01f));
    Service<Input>().FeedWheel(-WHEEL_NOTCH);
    EXPECT_THAT(Settled(), Near({0, 25.6f, 0}, 0.01f));
}

TEST_F(DemoRig, AListenerHearsAClickButNotAfterADrag) {
    SceneObject& button = *Service<Scene>().Find("Button");
    std::string heard;
    const auto say = [&](const char* word) { return [&heard, word](const auto&) { heard += word; }; };
    Move(MIDDLE);
    EventListener::AddEnter(button, say("enter "));
    EventListener::AddSelect(button, say("select "));
    EventListener::AddClick(button.GetTransform(), say("click "));
    EventListener::AddDragBegin(button, say("begin "));
    EventListener::AddDragEnd(button, say("end "));
    EventListener::AddExit(button, say("exit "));
    Tap({50, 100});
    // The drag ends at 50, 200, still on the button, so it is the dragging and not leaving the
    // button that suppresses a second click.
    Drag({50, 100}, {0, 100});
    Move(MIDDLE);
    EXPECT_EQ(heard, "enter select click begin end exit ");
}

}  // namespace
}  // namespace marchland
