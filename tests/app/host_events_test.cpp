/*
 * Plays scripts against recorded host events and compares what they print. A recording line gives
 * a frame, a kind of event and its arguments. The tests cover how events reach the script
 * callback, how the wheel value changes from frame to frame, and how a malformed recording is
 * refused.
 */
#include "app/play_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using HostEvents = PlayTest;

TEST_F(HostEvents, FocusLowMemoryAndMessagesReachTheOneCallback) {
    // The second registration replaces the first, so "replaced" must not be printed. An error in
    // the callback goes to the traceback hook and leaves the callback in place, while registering
    // nil removes it.
    Script("main.lua", R"(
        function __G__TRACKBACK__(text) print("hook", text:match("chunk.*: (refused)\n")) end
        local sdk = SDKApi.Instance
        sdk:RegSDKCallback(function() print("replaced") end)
        sdk:RegSDKCallback(function(event)
            print(App.frameCount, (event:gsub("\n *", "")))
            if event == "fail" then error("refused") end
            if event == "leave" then sdk:RegSDKCallback(nil) end
        end))");
    // The lines are out of order on purpose, with a CRLF ending, a note and an empty line among
    // them. Events go by frame, and within a frame by their order in the file.
    const std::string input = folder.Write("input",
                                           "2 focus 1\n"
                                           "1 focus 0\r\n"
                                           "# a note\n\n"
                                           "2 low-memory\n"
                                           "3 message OnSDKCallback fail\n"
                                           "3 message OnSDKCallback {\"event\":  \"登录\"}\n"
                                           "4 message OnSDKCallback leave\n"
                                           "4 message OnSDKCallback dropped\n");
    const Outcome outcome = Play({"--input", input, "--frames", "4"});
    // The message after "leave" falls in the same frame but has no callback left, so it is missing
    // here.
    EXPECT_THAT(Printed(outcome), ElementsAre("1\t{\"event\": \"ApplicationFocus\",\"params\": {\"focus\": false}}",
                                              "2\t{\"event\": \"ApplicationFocus\",\"params\": {\"focus\": true}}",
                                              "2\t{\"event\": \"OnLowMemory\",\"params\": {}}", "3\tfail",
                                              "hook\trefused", "3\t{\"event\":  \"登录\"}", "4\tleave"));
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(HostEvents, TheWheelValueIsSetByTheWheelAndByMessagesThatAreNumbers) {
    Script("main.lua", "Timers.EveryFrame(function() print(Stage.wheelScrollVal) end)");
    // The turn counts for frame 1 and is back to zero in frame 2. The message sets 0.5 in frame 3,
    // and the one with a comma is no number, so frame 4 keeps 0.5 and an error is logged.
    const std::string input =
        folder.Write("input", "1 wheel -0.25\n3 message SetScrollVal 0.5\n4 message SetScrollVal 0,75");
    const Outcome outcome = Play({"--size", "8x8", "--input", input, "--frames", "4"});
    EXPECT_THAT(Printed(outcome), ElementsAre("-0.25", "0.0", "0.5", "0.5"));
    EXPECT_THAT(outcome.errors, HasSubstr("0,75"));
}

TEST_F(HostEvents, ABadRecordingNamesItsLineBeforeAnythingRuns) {
    Script("main.lua", "App.Quit(0)");
    for (const char* line : {"0 low-memory", "1", "1 jump", "1 down -1 0 0", "1 move 0 5", "1 up 0 nan 0", "1 focus 2",
                             "1 wheel 1 1", "1 message"}) {
        const Outcome outcome = Play({"--input", folder.Write("input", std::string("1 focus 1\n") + line)});
        EXPECT_THAT(outcome.errors, HasSubstr("input:2: expected")) << line;
        EXPECT_EQ(outcome.output, "");
        // The script would quit with 0, so status 1 shows that it did not get to run.
        EXPECT_EQ(outcome.status, 1);
    }
}

}  // namespace
}  // namespace marchland
