/*
 * Drives the clip player, its mount tables, the keyed events and two demo drivers with frames of
 * known length. The player's results are read from the values it writes into its renderer, and the
 * mounts' from the child transforms it creates. Bad input is expected as console errors or
 * exceptions, while whatever was read before it stays in use.
 */
#include "platform/assets/asset.h"
#include "platform/graphics/renderer.h"
#include "platform/math/random.h"
#include "platform/scene/scene_object.h"
#include "rendering/animation/animator_event.h"
#include "rendering/animation/base_animation.h"
#include "rendering/animation/demo_drivers.h"
#include "rendering/animation/mount_data.h"
#include "rendering/animation/unit_value.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Handle<TextAsset> Text(std::string bytes) {
    const auto text = Make<TextAsset>();
    text->name = "text.txt";
    text->bytes = std::move(bytes);
    return text;
}

BaseAnimation& NewPlayer(std::string clips = "stand|0|1|True\nwalk|1|2|True\nattack|2|3|False\nstill|3|3|True") {
    SceneObject& object = SceneObject::New("Unit");
    // The object stays inactive until the text and the mount data are set, so that the player
    // finds them when it wakes up.
    object.SetActive(false);
    object.AddComponent<MeshRenderer>();
    auto& player = object.AddComponent<BaseAnimation>();
    player.textAsset = Text(std::move(clips));
    player.mountdata = &object.AddComponent<MountData>();
    object.SetActive(true);
    return player;
}

using Prototype = EngineTest;

// The bad second line ends the reading: the clip before it plays, and "lost" after it is unknown,
// so asking for it only logs the name and leaves the current clip alone.
TEST_F(Prototype, PlaysTheClipsBeforeAMalformedLine) {
    BaseAnimation& player = NewPlayer("a_b_walk|1|2|True\nbad|x|3|True\nlost|3|4|True");
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("text.txt")));
    player.changeSpeed(1);
    RunFrames(1, 10);
    player.changeAnimation("a_b_walk", 0.25f, false);
    player.changeAnimation("lost", 0, false);
    EXPECT_THAT(console.Lines(LogType::Info), ElementsAre("lost"));
    EXPECT_EQ(Value(player, "_AnimStart"), 1);
    // The offset of 0.25 less the 10 seconds already on the clock.
    EXPECT_EQ(Value(player, "_AnimOff"), -9.75f);
    player.changeSpeed(2);
    EXPECT_EQ(Value(player, "_AnimOff"), 0.25f);
}

TEST_F(Prototype, SpreadsAMountTablesRowsOverTheClip) {
    BaseAnimation& player = NewPlayer();
    const auto row = [](const char* clip, int x) { return fmt::format("{}:9:({},0,0):(0,1,0,0):(2,2,2)", clip, x); };
    const std::string walk = row("walk", 1) + "\n" + row("walk", 2) + "\n" + row("walk", 3) + "\n" + row("walk", 4);
    player.mountdata->mountTexts = {Text(walk + "\n" + row("still", 9)), Text(row("walk", 5) + "\n"), Text(walk)};
    player.changeAnimation("walk", 0, false);
    RunFrames(1, 0.01f);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("text.txt, line 2")));
    ASSERT_EQ(player.GetTransform().ChildCount(), 2);
    const Transform& hand = *player.GetTransform().Find("mountPoint0");
    // The quaternion (0,1,0,0) is a half turn about the y axis, so forward points to -z.
    EXPECT_THAT(hand.Forward(), Near({0, 0, -1}));
    EXPECT_THAT(hand.LocalScale(), Near({2, 2, 2}));
    EXPECT_EQ(player.GetTransform().Find("mountPoint1")->LocalPosition().x, 5);

    // The clock starts 0.058 s late.
    for (const auto& [seconds, x] : {std::pair{0.0f, 1}, {0.54f, 2}, {0.02f, 3}, {0.48f, 4}, {0.02f, 1}}) {
        RunFrames(1, seconds);
        EXPECT_EQ(hand.LocalPosition().x, x);
    }
    player.changeAnimation("still", 0, false);
    RunFrames(2, 0.1f);
    // "still" starts and ends at 3, so it has no length and its row with 9 is not applied.
    EXPECT_EQ(hand.LocalPosition().x, 1);
}

TEST_F(Prototype, AKeysEventFiresEverySecondAndARestartKeepsItsCount) {
    auto& events = SceneObject::New("Unit").AddComponent<AnimatorEvent>();
    int fired = 0;
    // Counts frames until the next firing and gives up at 500, which therefore means that nothing
    // fires.
    const auto stepsToNext = [&] {
        int steps = 0;
        for (const int before = fired; fired == before && steps < 500; ++steps) RunFrames();
        return steps;
    };
    events.addEvent(0.51f, "walk", [&](const std::string&) { ++fired; });
    EXPECT_THAT(FailureOf([&] { events.addEvent(1, "walk", nullptr); }), HasSubstr("\"walk\" already has"));
    events.startAnimator("walk", false);
    // Frames last 0.02 s, so frame 26, at 0.52, is the first past 0.51.
    EXPECT_EQ(stepsToNext(), 26);
    events.startAnimator("walk", false);
    EXPECT_EQ(stepsToNext(), 50);
    events.stopAnimator("walk");
    events.startAnimator("walk", false);
    // Starting a running key changed nothing, but stopping and starting sets its clock to zero
    // while the two firings still count. The next is due at 0.51 + 2 seconds, which frame 126
    // passes at 2.52.
    EXPECT_EQ(stepsToNext(), 126);
    events.startAnimator("walk", true);
    // With true, even a running key starts over: three firings count by now, so 3.51 is passed at
    // frame 176.
    EXPECT_EQ(stepsToNext(), 176);
    events.stopAnimator("walk");
    EXPECT_EQ(stepsToNext(), 500);
}

TEST_F(Prototype, AnEventsFunctionMayChangeAnything) {
    auto& events = SceneObject::New("Unit").AddComponent<AnimatorEvent>();
    std::string heard;
    for (const char* key : {"a", "b", "c"}) events.startAnimator(key, false);
    // The function removes its own event and then still reads its key. The events it adds for "b"
    // and "c" wait for the next frame, where "b" destroys the unit and "c" must no longer be
    // called.
    events.addEvent(0, "a", [&](const std::string& key) {
        events.removeEvent("a");
        for (int i = 0; i < 40; ++i) events.startAnimator(std::to_string(i), false);
        events.addEvent(0, "b", [&](const std::string&) { heard += "b", events.GetSceneObject().DestroyNow(); });
        events.addEvent(0, "c", [&](const std::string&) { heard += "c"; });
        heard += key;
    });
    RunFrames();
    EXPECT_EQ(heard, "a");
    RunFrames();
    EXPECT_EQ(heard, "ab");
}

TEST_F(Prototype, DriversDrawTheirClipsFromTheSeed) {
    // The first numbers of the 32-bit Mersenne twister for the seed 1, over 2^32: 0.417, 0.997, 0.720, 0.933, 0.0001.
    Service<Random>().Seed(1);
    BaseAnimation& steady = NewPlayer();
    steady.GetSceneObject().AddComponent<AnimationController>().animation = &steady;
    // The drivers act when they start, so their player has to be set before this.
    engine.RunStarts();
    EXPECT_EQ(Value(steady, "_AnimStart"), 1);
    EXPECT_NEAR(Value(steady, "_AnimOff"), 0.997f, 0.001f);

    // Seeding again gives the second driver the same numbers from the first one on.
    Service<Random>().Seed(1);
    BaseAnimation& fierce = NewPlayer();
    fierce.GetSceneObject().AddComponent<AnimationController2>().animation = &fierce;
    engine.RunStarts();
    RunFrames(1, 0.1f);
    // The checks fall at 3, 6, 9, 12 and 15 seconds, and the short frame after each carries the
    // clock past that mark.
    for (const float start : {2, 0, 0, 0, 1}) {
        RunFrames(1, 2.9f);
        EXPECT_EQ(Value(fierce, "_AnimStart"), start);
        RunFrames(1, 0.1f);
    }
}

}  // namespace
}  // namespace marchland
