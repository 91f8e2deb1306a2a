/*
 * Feeds touches, the right button and the wheel between frames, then runs frames and reads what
 * Input shows in each. What was fed becomes visible only with the next frame.
 */
#include "platform/device/input.h"

#include "support/engine_test.h"

namespace marchland {
namespace {

using Inputs = EngineTest;

TEST_F(Inputs, ADragBetweenTwoFramesIsSpreadSoThatNothingIsLost) {
    Input& input = Service<Input>();
    // No touch has begun yet, so this move must leave no trace; the first frame shows one change.
    input.FeedTouch(TouchPhase::Moved, 0, {1, 1});
    input.FeedTouch(TouchPhase::Began, 0, {10, 10});
    input.FeedTouch(TouchPhase::Moved, 0, {50, 10});
    input.FeedTouch(TouchPhase::Ended, 0, {50, 10});

    // The press gets a frame of its own, still at its starting place. The move and the release
    // follow together in the second frame, so both the start and the end of the drag can be seen.
    RunFrames();
    EXPECT_TRUE(input.WentDown(PointerButton::Left));
    EXPECT_EQ(input.PointerPosition(), Vector2(10, 10));
    EXPECT_EQ(input.TouchChanges().size(), 1u);
    RunFrames();
    EXPECT_TRUE(input.WentUp(PointerButton::Left));
    EXPECT_EQ(input.TouchChanges().size(), 2u);
    EXPECT_TRUE(input.Touches().empty());
    RunFrames();
    EXPECT_FALSE(input.WentUp(PointerButton::Left));
}

TEST_F(Inputs, FingersWheelAndRightButtonShareAFrame) {
    Input& input = Service<Input>();
    // Finger 2 comes first and stays first: touches keep the order of their arrival, not of their
    // numbers. Finger 7 never began, so its end is passed over.
    input.FeedTouch(TouchPhase::Began, 2, {20, 20});
    input.FeedTouch(TouchPhase::Began, 1, {10, 10});
    input.FeedTouch(TouchPhase::Ended, 7, {0, 0});
    input.FeedRightButton(TouchPhase::Began, {5, 5});
    input.FeedWheel(0.1f);
    input.FeedWheel(0.1f);

    RunFrames();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].finger, 2);
    EXPECT_FALSE(input.IsHeld(PointerButton::Left));
    EXPECT_TRUE(input.WentDown(PointerButton::Right));
    // Turns fed before one frame add up, and the next frame starts again from zero.
    EXPECT_FLOAT_EQ(input.Wheel(), 0.2f);
    RunFrames();
    EXPECT_EQ(input.Wheel(), 0);
    EXPECT_TRUE(input.IsHeld(PointerButton::Right));
}

}  // namespace
}  // namespace marchland
