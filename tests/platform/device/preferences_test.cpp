/*
 * Checks that Preferences objects open at once on one file keep each other's values, and that an
 * unreadable file is kept aside.
 */
#include "platform/device/preferences.h"

#include "platform/base/files.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using PreferencesTest = EngineTest;

TEST_F(PreferencesTest, TwoProgramsShareTheFileWithoutLosingValues) {
    Preferences game;
    Preferences editor;
    game.SetInt("level", 3);
    editor.SetText("map", "城\n\"1\"");
    // `game` was opened before "map" was set; writing back only what it knew then would lose that
    // value.
    game.SetInt("level", -4);

    const Preferences restarted;
    EXPECT_EQ(restarted.GetInt("level"), -4);
    EXPECT_EQ(restarted.GetText("map"), "城\n\"1\"");
    // A value of the other kind counts as missing and gives the fallback.
    EXPECT_EQ(restarted.GetInt("map", 9), 9);
    EXPECT_EQ(restarted.GetText("level", "none"), "none");
}

TEST_F(PreferencesTest, ADamagedFileIsSetAside) {
    folder.Write("preferences.json", "{\"level\": 3");
    Preferences().SetInt("gold", 1);
    // A new object reads the file again, so this shows that the value reached the disk.
    EXPECT_EQ(Preferences().GetInt("gold"), 1);
    EXPECT_EQ(ReadFile(folder / "preferences.json.damaged"), "{\"level\": 3");
    EXPECT_EQ(console.Lines(LogType::Warning).size(), 1);
}

}  // namespace
}  // namespace marchland
