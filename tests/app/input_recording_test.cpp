/*
 * Replays recorded lines into the engine's input and checks the state after each frame. The test
 * hooks the recording into the input phase and then steps the frames, so Replay has to come before
 * RunFrames.
 */
#include "app/input_recording.h"

#include "app/wheel_relay.h"
#include "platform/device/host_activity.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/scene/clock.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;

class InputRecordingTest : public EngineTest {
protected:
    // Loads at once, but plays in the input phase, where the lines due by the current frame are
    // applied.
    void Replay(const std::string& lines) {
        recording.Load(folder.Write("input", lines));
        engine.At(FramePhase::Input).Add([this] { recording.PlayUpTo(Service<Clock>().FrameCount()); });
    }

    InputRecording recording;
    Input& input = Service<Input>();
};

TEST_F(InputRecordingTest, LinesShowInTheirFrameAndCountFromTheTop) {
    Service<Screen>() = {200, 100};
    Replay("1 down 0 10 20\n1 down 3 30.5 40\n2 up 3 30 40\n2 text  two  words\n3 down right 50 60");
    RunFrames();
    EXPECT_TRUE(input.WentDown(PointerButton::Left));
    // Recorded y counts from the top and input y from the bottom: on a screen 100 high, 20 becomes
    // 80 and 40 becomes 60.
    EXPECT_EQ(input.PointerPosition(), Vector2(10, 80));
    EXPECT_EQ(input.Touches().at(1).position, Vector2(30.5, 60));
    RunFrames();
    EXPECT_EQ(input.Touches().size(), 1);
    // One space ends the word "text", and the rest is kept as it is, with its leading and double
    // spaces.
    EXPECT_EQ(input.Keystrokes().at(0).text, " two  words");
    RunFrames();
    EXPECT_TRUE(input.WentDown(PointerButton::Right));
}

TEST_F(InputRecordingTest, ATurnOfTheWheelIsAMessageAndThenAZero) {
    WheelRelay relay;
    std::vector<std::string> heard;
    Service<Host>().messages.Add([&](const std::string& name, const std::string& text) {
        heard.push_back(fmt::format("{} {} {}", Service<Clock>().FrameCount(), name, text));
    });
    Replay("1 wheel 0.5\n4 wheel -0.1\n5 message SetScrollVal 2");
    RunFrames(7);
    // The zero comes one frame after a turn. In frame 5 it precedes the recorded message, so the 2
    // is what remains.
    EXPECT_THAT(heard, ElementsAre("1 SetScrollVal 0.5", "2 SetScrollVal 0", "4 SetScrollVal -0.1", "5 SetScrollVal 0",
                                   "5 SetScrollVal 2"));
}

}  // namespace
}  // namespace marchland
