/*
 * Runs each fuzz target over the files in its own input folder as an ordinary test, with one game
 * shared by all inputs of a target.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "fuzz/small_game.h"
#include "fuzz/targets.h"
#include "platform/base/files.h"
#include "support/locations.h"

namespace marchland::fuzz {

// GoogleTest finds this through the namespace of Target. The suite also takes its test names from
// it, so target names must be unique and valid in a test name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

using ReplayTest = testing::TestWithParam<Target>;

TEST_P(ReplayTest, SurvivesItsSeedsAndAllThatOnceBrokeIt) {
    SmallGame game;
    const std::string folder = SourcePath("tests/fuzz/inputs/" + std::string(GetParam().name));
    for (const auto& input : std::filesystem::directory_iterator(folder)) {
        // Said beforehand, as a crash says nothing.
        std::cout << input.path().filename() << std::endl;
        EXPECT_NO_THROW(GetParam().Run(game, ReadFile(input.path())));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayTest, testing::ValuesIn(Targets().begin(), Targets().end()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace marchland::fuzz
