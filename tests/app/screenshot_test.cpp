/*
 * Checks that --screenshot saves the last frame at the asked size, and that a picture which cannot
 * be saved makes the program fail.
 */
#include "app/play_test.h"
#include "platform/base/files.h"
#include "platform/graphics/image.h"

namespace marchland {
namespace {

using testing::HasSubstr;

using Screenshot = PlayTest;

TEST_F(Screenshot, ShowsTheLastFrameAtTheChosenSize) {
    Script("main.lua", R"(
        local camera = SceneObject.new("Eye"):AddComponent("Camera")
        SDKApi.Instance:RegSDKCallback(function(green) camera.backgroundColor = Color.new(1, tonumber(green), 0, 1) end))");
    // Each message sets the background's green: 0 in frame 2, which gives red, and 1 in frame 3,
    // which gives yellow. A picture of the earlier frame would thus show.
    const std::string input = folder.Write("input", "2 message OnSDKCallback 0\n3 message OnSDKCallback 1");
    const std::string file = folder / "pictures/last.png";
    const Outcome outcome = Play({"--size", "64x48", "--frames", "3", "--input", input, "--screenshot", file});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_THAT(outcome.output, HasSubstr("graphicsDeviceType = OpenGLES3"));

    const Image image = Image::Decode(ReadFile(file));
    EXPECT_EQ(std::pair(image.Width(), image.Height()), std::pair(64, 48));
    // The far corner of 64x48, as both counts begin at 0.
    EXPECT_EQ(image.Pixel(63, 47), Color(1, 1, 0, 1));
}

TEST_F(Screenshot, OneThatCannotBeSavedIsAFailure) {
    Script("main.lua", "");
    // The path is that of an existing folder, so no file can be written there.
    const Outcome outcome = Play({"--frames", "1", "--size", "8x8", "--screenshot", folder.Path()});
    EXPECT_THAT(outcome.errors, HasSubstr(folder.Path()));
    EXPECT_EQ(outcome.status, 1);
}

}  // namespace
}  // namespace marchland
