/*
 * Plays the sample's own game from its real main.lua and checks how its scenes answer taps, drags,
 * the wheel and a failed entry. Watch installs the script that observes the game. PlayIn builds on
 * it: it goes to a scene, plays recorded input there, returns the lines said meanwhile, and leaves
 * the camera's place and a picture in the fixture for the test to read. Tests that need another
 * course of events call Watch and start the game themselves.
 */
#include <filesystem>
#include <sstream>

#include <fmt/format.h>

#include "app/play_test.h"
#include "platform/base/files.h"
#include "platform/graphics/image.h"
#include "platform/math/vector.h"
#include "support/bundle_files.h"
#include "support/locations.h"
#include "support/virtual_display.h"

namespace marchland {
namespace {

using namespace testing;

/// The sample, under an updated main.lua that runs the real one and then a script of the test's.
class SampleScenes : public PlayTest {
protected:
    SampleScenes() { package = BuildPath("sample/package"); }

    void Watch(const std::string& script) const {
        // The real main.lua is loaded by its full path in the package, since this file stands in
        // for it. With hud.say set to print, the HUD's messages become lines of output. The test's
        // script comes last in the same chunk and so can use the locals `cameras` and `eye`.
        folder.Write("data/new_version_1/src/main.lua", ToggleXorLayer(R"(
            load(FileUtil.Instance:GetBytesByFullPath(FileUtil.Instance:GetNativePath() .. "/src/main.lua"))()
            require("hud").say = print
            Pipeline.renderScale = 0.1
            local cameras = CameraManager.Instance
            local function eye() return (Camera.main or cameras:getActiveCamera()).transform.position end
            )" + script));
    }

    /// Plays the input in the scene, which is there from frame 25 on. Returns what the game said after its greeting.
    std::vector<std::string> PlayIn(const std::string& scene, const std::string& input) {
        // Input belongs in frames 26 to 44: "begin" is printed in frame 25, and in frame 45 the
        // camera's place is printed as the last line and the game quits. The limit of 50 frames
        // only ends a run that fails to do so.
        Watch(fmt::format(R"(
            Timers.EveryFrame(function()
                if App.frameCount == 8 then require("game").go("{}") end
                if App.frameCount == 25 then print("begin") end
                if App.frameCount == 45 then print(eye().x, eye().y, eye().z) App.Quit() end
            end))",
                          scene));
        folder.Write("input.txt", input);
        const Outcome outcome = Play({"--input", folder / "input.txt", "--frames", "50", "--screenshot", picture});
        EXPECT_EQ(outcome.errors, "");
        std::vector<std::string> lines = Printed(outcome);
        // If nothing was printed, the index wraps round and at() throws, which fails the test
        // here.
        std::istringstream(lines.at(lines.size() - 1)) >> camera.x >> camera.y >> camera.z;
        return {std::ranges::find(lines, "begin") + 1, lines.end() - 1};
    }

    // A tap is a drag of no length: Tap(26, 585, 310) presses, moves and lets go at 585 310, all
    // in frame 26.
    static std::string Tap(int frame, int x, int y) { return Drag(frame, x, y, x, y); }
    static std::string Drag(int frame, int x, int y, int toX, int toY) {
        return fmt::format("{0} down 0 {1} {2}\n{0} move 0 {3} {4}\n{0} up 0 {3} {4}\n", frame, x, y, toX, toY);
    }

    /// The screen and the camera's place, as they were in the end.
    const std::string picture = folder / "end.png";
    Vector3 camera;
};

TEST_F(SampleScenes, TheCityAnswersATapOnABuildingButNotADragFromIt) {
    const std::string market = Tap(26, 585, 310), barracks = Tap(27, 935, 290), meadow = Tap(28, 200, 100);
    // ElementsAre allows no further lines, so it also checks that the meadow and the drag say
    // nothing. The drag goes 40 pixels to the left, which moves the camera to the right.
    EXPECT_THAT(PlayIn("city", market + barracks + meadow + Drag(29, 640, 170, 600, 170)),
                ElementsAre("The market pays 20 gold", "A new company joins your army"));
    EXPECT_GT(camera.x, 2);
}

TEST_F(SampleScenes, TheBattleNamesATappedCompanyAndItsViewStopsAtTheEdge) {
    EXPECT_THAT(PlayIn("battle", Tap(26, 810, 260) + Tap(27, 420, 295) + Drag(28, 100, 300, 1200, 300)),
                ElementsAre("The raiders' 12 spearmen", StartsWith("12 spearmen await")));
    // 28.0 keeps the division from being cut to a whole number: -80 + 49.78 = -30.22, where whole
    // numbers would give -31.
    EXPECT_NEAR(camera.x, -80 + 28.0 * 1280 / 720, 0.01);
}

TEST_F(SampleScenes, TheHarboursRigDragsAndItsHudLeadsBack) {
    PlayIn("harbour", Drag(26, 640, 360, 440, 360));
    EXPECT_GT(camera.x, 5);
    // The picture must be read before the next PlayIn, which saves its own over it.
    EXPECT_NEAR(Image::Decode(ReadFile(picture)).Pixel(52, 37).r * 255, 178, 1) << "the lord's crest";
    EXPECT_THAT(PlayIn("harbour", Tap(26, 1150, 80)), ElementsAre(HasSubstr("taxes")));
}

TEST_F(SampleScenes, TheHarboursMailBagIsUnpackedAndItsLettersAreReadInTurn) {
    // The bag as the zip program unpacks it: its index names the letters, a line each.
    const std::string expected = folder / "expected";
    OutputOf({{"unzip", "-q", package + "/res/mail/bag.zip", "-d", expected}});
    const std::string index = ReadFile(expected + "/index.txt");
    const std::vector<std::string_view> names = Split(index, '\n');
    // The index ends in a line break, so Split returns an empty last name, which is not counted.
    const std::size_t count = names.size() - 1;
    ASSERT_EQ(count, 3);
    std::vector<std::string> letters;
    // One round more than there are letters: the fourth tap must bring letter 1 again. Line breaks
    // become spaces because each letter is expected as one line of output.
    for (std::size_t i = 0; i <= count; ++i) {
        const std::string text = ReadFile(fmt::format("{}/{}", expected, names[i % count]));
        letters.push_back(fmt::format("Letter {} of {}: {}", i % count + 1, count, ReplaceAll(text, "\n", " ")));
    }

    // On a phone the bag lies inside the installed package, which is a zip archive too.
    const std::string apk = folder / "phone/game.apk";
    MakeFolders(folder / "phone");
    // zip follows the link and stores the files themselves, under names that begin with assets/.
    std::filesystem::create_directory_symlink(package, folder / "phone/assets");
    OutputOf({{"zip", "-qr", apk, "assets"}, {}, folder / "phone"});
    for (const std::string& installed : {package, apk}) {
        SCOPED_TRACE(installed);
        package = installed;
        // Letters unpacked in the first round would otherwise still be there to satisfy the
        // second. This has to come before PlayIn, which writes its main.lua into the same folder.
        RemoveFolder(folder / "data");
        const std::string taps = Tap(26, 1155, 119) + Tap(28, 1155, 119) + Tap(30, 1155, 119) + Tap(32, 1155, 119);
        EXPECT_EQ(PlayIn("harbour", taps), letters);
        for (const std::string_view name : names) {
            if (name.empty()) continue;
            EXPECT_EQ(ReadFile(fmt::format("{}/data/new_version_1/mail/{}", folder.Path(), name)),
                      ReadFile(fmt::format("{}/{}", expected, name)));
        }
    }
}

TEST_F(SampleScenes, AFailedEntryLeadsBackToTheSceneThatItLeftAndPlayGoesOn) {
    // An update whose world bundle holds a scene that cannot be built hides the package's good one.
    WriteBundle(
        folder / "data/new_version_1/res/scenes", "2001.ab",
        {{"2001.scene", R"({"type": "Scene", "objects": [{"name": "Rock", "components": [{"type": "Nowhere"}]}]})"}});
    Watch(R"(
        local game = require("game")
        local function where()
            local camera = cameras:getActiveCamera()
            return (WorldManager.Instance.IsInWorld and "in " or "between ") .. (camera and camera.sceneObject.name or "none")
        end
        Timers.EveryFrame(function()
            if App.frameCount == 8 then game.go("world") end
            if App.frameCount == 40 then print(where()) game.go("fight") end
            if App.frameCount == 70 then print(where()) game.go("city") end
            if App.frameCount == 100 then print(where()) App.Quit() end
        end))");
    const Outcome outcome = Play({"--frames", "110"});
    EXPECT_THAT(outcome.errors, HasSubstr("cannot enter the scene 2001"));
    const std::vector<std::string> lines = Printed(outcome);
    EXPECT_THAT(lines, Contains(HasSubstr("World could not be entered")));
    // The city is expected twice: in frame 40, after the world could not be entered, and in frame
    // 100, after the way back from the fight. A line that begins with "between" would match
    // neither count.
    const auto where = [&](std::string_view place) { return std::ranges::count(lines, std::string(place)); };
    EXPECT_EQ(where("in CityCamera"), 2) << testing::PrintToString(lines);
    EXPECT_EQ(where("in FightCamera"), 1) << testing::PrintToString(lines);
}

TEST_F(SampleScenes, ARealMouseDragPansTheCityAndTheWheelZoomsIt) {
    // The way is measured from the camera's place in the first frame inside a world. A pan must
    // move it more than 10 along x at the same height; a zoom must lower it by more than 10.
    Watch(R"(
        local start
        Timers.EveryFrame(function()
            if not WorldManager.Instance.IsInWorld then return end
            start = start or eye()
            local way = eye() - start
            print(way.y < -10 and "zoomed" or way.x > 10 and math.abs(way.y) < 0.01 and "panned" or "waiting")
            io.stdout:flush()
        end))");
    VirtualDisplay display;
    Process game(display.On(Marchland({"play", package, "--data", folder / "data", "--size", "640x360"})));
    game.WaitForOutput("waiting");
    display.FindWindow();

    display.MoveTo(350, 220);
    display.Xdotool({"mousedown", "1"});
    // The pointer goes left in steps, with the button held, as a hand would move it.
    for (const int x : {300, 250, 200}) display.MoveTo(x, 220);
    display.Xdotool({"mouseup", "1"});
    game.WaitForOutput("panned");
    // X reports a notch of the wheel turned up as a click of button 4.
    for (int notch = 0; notch < 3; ++notch) display.Click(200, 220, 4);
    game.WaitForOutput("zoomed");
    EXPECT_EQ(game.Kill().errors, "");
}

}  // namespace
}  // namespace marchland
