/*
 * Plays the sample's own first script for ten frames and finds two external images on the HUD by
 * the colour of one pixel in each.
 */
#include "app/play_test.h"
#include "platform/base/files.h"
#include "platform/graphics/image.h"
#include "support/locations.h"

namespace marchland {
namespace {

using SampleHud = PlayTest;

TEST_F(SampleHud, ComesFromItsBundlesAndShowsAnExternalImageBothWays) {
    package = BuildPath("sample/package");
    const Outcome outcome = Play({"--frames", "10", "--size", "1024x200", "--screenshot", folder / "hud.png"});
    ASSERT_EQ(outcome.errors, "");

    // The crest is read at once; the banner arrives later, and compressed.
    const Image screen = Image::Decode(ReadFile(folder / "hud.png"));
    const Color crest = screen.Pixel(52, 37);
    const Color banner = screen.Pixel(169, 42);
    EXPECT_NEAR(crest.r * 255, 178, 1);
    EXPECT_NEAR(crest.b * 255, 44, 1);
    // The banner may be off by 10 of 255, the crest by only 1, since compression alters colours.
    EXPECT_NEAR(banner.r * 255, 62, 10);
    EXPECT_NEAR(banner.b * 255, 190, 10);
}

}  // namespace
}  // namespace marchland
