/*
 * Plays the README's first Lua block, written without the XOR layer as the package's main.lua, and
 * checks the middle pixel of the fifth and last frame.
 */
#include "platform/base/files.h"
#include "platform/graphics/image.h"
#include "play_test.h"
#include "support/drawing_test.h"
#include "support/locations.h"

namespace marchland {
namespace {

using Readme = PlayTest;

TEST_F(Readme, ItsFirstScriptWorksAsPrinted) {
    const std::string readme = ReadFile(SourcePath("README.md"));
    const std::string opening = "```lua\n";
    const std::size_t start = readme.find(opening) + opening.size();
    // The closing fence is searched for from past the opening one, which would otherwise be found
    // again.
    folder.Write("assets/main.lua", readme.substr(start, readme.find("```", start) - start));

    const Outcome outcome =
        Play({"--local-test", "--frames", "5", "--size", "64x64", "--screenshot", folder / "a.png"});
    ASSERT_EQ(outcome.errors, "");
    EXPECT_THAT(Image::Decode(ReadFile(folder / "a.png")).Pixel(32, 32), IsColor({1, 0.6f, 0.1f, 1}));
}

}  // namespace
}  // namespace marchland
