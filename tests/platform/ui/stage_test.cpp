/*
 * Drives the stage with simulated touches, frames, scene changes and screen sizes, and checks how
 * widgets, gestures, the UI camera and timers respond. The fixture registers a window of
 * overlapping children, and handlers write to one shared list, so a single comparison covers both
 * which events came and their order. Where a test has several rounds, the list is emptied between
 * them if the next comparison must start afresh. Some changes, such as destruction or a new screen
 * size, are given a frame to take effect before they are checked.
 */
#include "platform/device/screen.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/gestures.h"
#include "platform/ui/graph.h"
#include "platform/ui/timers.h"
#include "platform/ui/world_panel.h"
#include "support/ui_test.h"

namespace marchland::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum TouchPhase;

class StageTest : public EngineTest {
protected:
    StageTest() {
        // On the screen "under" covers 100 to 200 both ways and "over" 150 to 250. The two
        // full-size children lie above them and must not catch touches, one being untouchable and
        // the other invisible. The clipped graph is 60 wide, but only 20 of it shows.
        AddTestPackage(R"(
            <component name="Window" at="100,100" size="200,200">
              <graph name="under" size="100,100"/>
              <graph name="over" at="50,50" size="100,100"/>
              <graph name="ghost" size="200,200" touchable="false"/>
              <graph name="hidden" size="200,200" visible="false"/>
              <component name="clipper" at="0,180" size="20,20" clip="true"><graph name="clipped" size="60"/></component>
            </component>)");
    }

    // The text is captured by value because the handler runs after this call has returned.
    void Note(Event<const TouchEvent&>& event, std::string what) {
        event.Add([this, what](const TouchEvent&) { heard.push_back(what); });
    }

    Stage& stage = Service<Stage>();
    std::vector<std::string> heard;
};

TEST_F(StageTest, ATouchLandsOnTheTopmostTouchableWidget) {
    ShowItem("Window");
    // At 160,160 two widgets overlap and the later child wins. At 290,110 there are only the
    // untouchable and the invisible one, so nothing is named. The point 130,290 is within the
    // clipped graph's 60 but beyond the clipper's edge at 120.
    const std::vector<std::pair<Vector2, std::string>> cases{
        {{110, 110}, "under"},   {{160, 160}, "over"}, {{290, 110}, ""},
        {{110, 290}, "clipped"}, {{130, 290}, ""},     {{99, 110}, ""},
    };
    for (const auto& [point, expected] : cases) {
        TouchAt(Moved, point);
        EXPECT_EQ(stage.TouchTarget() ? stage.TouchTarget()->name : "", expected) << point.x << "," << point.y;
        EXPECT_EQ(stage.TouchPosition(), point);
    }
}

TEST_F(StageTest, EventsRiseFromTheWidgetAndAClickNeedsTheFingerToStay) {
    Container& window = ShowItem("Window");
    Note(window.Child("under").touchBegan, "began");
    Note(window.Child("under").clicked, "clicked");
    Note(window.touchEnded, "window ended");
    Note(window.clicked, "window clicked");
    Note(stage.touchBegan, "stage began");
    Note(stage.touchEnded, "stage ended");

    ClickAt({110, 110});
    // The clicks come after the window's end of touch but before the stage's, so a listener on the
    // stage hears of the end when the click has already been handled.
    EXPECT_THAT(std::exchange(heard, {}),
                ElementsAre("began", "stage began", "window ended", "clicked", "window clicked", "stage ended"));

    // The first release is only 15 away but off the window; the second is still on "under" but 80
    // away. Either is enough to cancel the click. The window hears the end in both cases, because
    // it goes to where the touch began.
    for (const Vector2& release : {Vector2(95, 110), Vector2(190, 110)}) {
        TouchAt(Began, {110, 110});
        TouchAt(Ended, release);
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("began", "stage began", "window ended", "stage ended"));
    }
}

TEST_F(StageTest, AWidgetDestroyedUnderTheFingerStillCountsAsUi) {
    Container& window = ShowItem("Window");
    window.Child("under").touchBegan.Add([&](const TouchEvent&) { window.Destroy(); });
    // By the end of the touch its target is gone and the count is already 0, yet the touch must
    // still count as one on the UI, so that it does not fall through to the scene.
    stage.touchEnded.Add([&](const TouchEvent&) {
        heard.push_back(fmt::format("{} {} {}", stage.IsTouchOnUi(), !stage.TouchTarget(), stage.TouchCount()));
    });
    ClickAt({110, 110});
    EXPECT_THAT(heard, ElementsAre("true true 0"));
    EXPECT_FALSE(stage.IsTouchOnUi());
    EXPECT_TRUE(stage.Root().Children().empty());
}

TEST_F(StageTest, TheTreeRefusesCirclesAndKeepsItsRoot) {
    Container& window = ShowItem("Window");
    EXPECT_THAT(FailureOf([&] { window.Child<Container>("clipper").AddChild(window); }), HasSubstr("inside itself"));
    EXPECT_THAT(FailureOf([&] { Make<Container>()->AddChild(stage.Root()); }), HasSubstr("cannot be a child"));
    EXPECT_THAT(FailureOf([&] { stage.Root().Destroy(); }), HasSubstr("cannot be destroyed"));
    EXPECT_THAT(FailureOf([&] { window.SetPosition({NAN, 0}); }), HasSubstr("position"));
    // The loop has no exit of its own and ends only when AddChild refuses a further level.
    EXPECT_THAT(FailureOf([&] {
                    for (Container* last = &window;;) {
                        const auto next = Make<Container>();
                        last->AddChild(*next);
                        last = next.Get();
                    }
                }),
                HasSubstr("nested"));
}

TEST_F(StageTest, AnObjectStandsForItsWidgetOnlyWhileBothLast) {
    Container& window = ShowItem("Window");
    Widget& under = window.Child("under");
    EXPECT_EQ(Widget::StandingFor(SceneObject::New("plain")), nullptr);
    // Only the object is destroyed and not the widget, which makes itself another one that must
    // lead back to it.
    under.DisplayObject().Destroy();
    RunFrames();
    EXPECT_EQ(Widget::StandingFor(under.DisplayObject()), &under) << "the one made after a script destroyed the first";

    SceneObject& sign = SceneObject::New("Sign");
    auto& panel = sign.AddComponent<WorldPanel>();
    EXPECT_EQ(Widget::StandingFor(sign), nullptr) << "before the panel has content";
    // The first call of Content makes the content, and from then on the sign stands for it.
    const Container& content = panel.Content();
    EXPECT_EQ(Widget::StandingFor(sign), &content);

    window.Destroy();
    RunFrames();
    // The blocks of what has gone are handed out again, and none of the new objects may lead to the old widgets.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Widget::StandingFor(SceneObject::New("new")), nullptr);
}

TEST_F(StageTest, AnchoredWidgetsFollowTheScreenAlsoWhileTheyAreOffIt) {
    AddTestPackage(R"(
        <component name="Side" at="100%,0" pivot="1,0" size="200,100%-100"/>
        <component name="Full" pivot="0.5"><graph name="box" at="50%" pivot="0.5" size="100,40"/></component>)");
    const auto side = Service<Packages>().Create("Test", "Side");
    // The first screen is 1280 by 720. With its pivot at the right edge the widget reaches from
    // 1080 to 1280, and its height is 720 - 100 = 620.
    side->SetPosition({1280, 80});
    stage.Root().AddChild(*side);
    const auto full = Service<Packages>().Create<Container>("Test", "Full");
    full->FillScreen();
    full->SetPosition({640, 360});
    stage.Root().AddChild(*full);
    EXPECT_EQ(side->Area(), (Rect{1080, 80, 200, 620}));

    // The screen changes while the widget is detached, and no frame runs after it returns. Its
    // area must be right at once: the right edge at 800, the height 600 - 100 = 500, and the
    // offset of 80 kept.
    side->RemoveFromParent();
    Service<Screen>() = {800, 600};
    RunFrames();
    stage.Root().AddChild(*side);
    EXPECT_EQ(side->Area(), (Rect{600, 80, 200, 500}));
    EXPECT_EQ(full->Area(), (Rect{0, 0, 800, 600}));
    // The screen's centre is the box's centre, which is 50,20 in a box of 100 by 40.
    EXPECT_EQ(full->Child("box").GlobalToLocal({400, 300}), Vector2(50, 20));
}

TEST_F(StageTest, TheCameraIsMadeAgainOnlyWhenASceneTookIt) {
    Service<StageHooks>().cameraCreated.Add(
        [&](Camera& camera, const std::string& scene) { heard.push_back(camera.GetSceneObject().name + " " + scene); });
    Service<Scene>().Replace("2001", {});
    // The first replacement took the camera along, so a new one was made and reported. This one is
    // kept, so the second replacement must add no further entry.
    stage.UiCamera().GetSceneObject().KeepAcrossScenes();
    Service<Scene>().Replace("3001", {});
    EXPECT_THAT(heard, ElementsAre("Stage Camera 2001"));
    // The camera sees layer 5 and no other.
    EXPECT_EQ(stage.UiCamera().cullingMask, 1 << 5);
}

TEST_F(StageTest, ASwipeReportsItsWholeWayAndItsVelocity) {
    SwipeGesture swipe;
    swipe.began.Add([&] { heard.push_back("began"); });
    swipe.moved.Add([&](Vector2 way) { heard.push_back(fmt::format("moved {},{}", way.x, way.y)); });
    swipe.ended.Add([&](Vector2 speed) { heard.push_back(fmt::format("ended {:.0f},{:.0f}", speed.x, speed.y)); });

    TouchAt(Began, {500, 500});
    for (const float x : {503.0f, 506.0f, 509.0f}) TouchAt(Moved, {x, x});
    TouchAt(Ended, {509, 509});
    // The first move of 3 is too short to begin a swipe, but its way is not lost: the first report
    // is 6,6. A speed of 150 is 3 pixels in a fiftieth of a second.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("began", "moved 6,6", "moved 3,3", "ended 150,150"));

    TouchAt(Began, {500, 500});
    TouchAt(Moved, {520, 500});
    // Resting before the release brings the velocity down to zero, though the finger had moved 20.
    RunFrames(10);
    TouchAt(Ended, {520, 500});
    EXPECT_THAT(heard, ElementsAre("began", "moved 20,0", "ended 0,0"));
}

TEST_F(StageTest, ASecondFingerEndsTheSwipeAndPinches) {
    SwipeGesture swipe;
    PinchGesture pinch;
    swipe.moved.Add([&](Vector2) { heard.push_back("swiped"); });
    swipe.ended.Add([&](Vector2) { heard.push_back("swipe ended"); });
    pinch.began.Add([&] { heard.push_back("began"); });
    pinch.changed.Add([&](float scale) { heard.push_back(fmt::format("{}", scale)); });
    pinch.ended.Add([&] { heard.push_back("ended"); });

    TouchAt(Began, {380, 300});
    TouchAt(Moved, {400, 300});
    // The second finger ends the swipe and sets the distance of 100 that scales are measured
    // against. At 200 the scale is 2, and at 50 it is 0.5; measured against the previous distance
    // it would be 0.25.
    TouchAt(Began, {500, 300}, 1);
    TouchAt(Moved, {600, 300}, 1);
    TouchAt(Moved, {550, 300});
    TouchAt(Ended, {600, 300}, 1);
    // The finger left over must not start swiping again after the pinch.
    TouchAt(Moved, {100, 300});
    EXPECT_THAT(heard, ElementsAre("swiped", "swipe ended", "began", "2", "0.5", "ended"));
}

TEST_F(StageTest, TimersRunOnGameTimeAndSurviveTheirCallbacks) {
    Timers& timers = Service<Timers>();
    int frames = 0;
    // Declared before it is assigned, because the callback needs the handle to stop its own timer
    // while that timer is running.
    Handle<Timer> counter;
    counter = timers.EveryFrame([&] {
        if (++frames == 3) counter->Stop();
    });
    // The callback starts another timer and then fails. The failure must reach the console once,
    // without a repeat, and the timer started before it must still run.
    timers.After(1, [&] {
        timers.After(0, [&] { heard.push_back("next"); });
        Fail("once");
    });
    RunFrames(9, 0.1f);
    EXPECT_THAT(console.TakeErrors(), testing::IsEmpty());
    RunFrames(1, 0.1f);
    // A delay of 0 set from within a callback waits for a later frame.
    EXPECT_THAT(heard, testing::IsEmpty());
    RunFrames(5, 0.1f);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("once")));
    EXPECT_THAT(heard, ElementsAre("next"));
    // Fifteen frames have run, but the counter stopped itself at the third.
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace marchland::ui
