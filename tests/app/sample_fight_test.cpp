/*
 * Plays scenes of the built sample with a script that takes the place of its main.lua, and judges
 * them by what the script prints and by the last frame. PlaySample points the search path at the
 * installed package, starts the bundle manager and runs the test's Lua once that is ready. The Lua
 * enters a world, looks at its objects and quits, while the test reads the printed lines and the
 * error stream.
 */
#include "app/play_test.h"
#include "platform/base/files.h"
#include "platform/graphics/image.h"
#include "support/locations.h"

namespace marchland {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

/// The sample's package, with a first script of the test's own among the updated files.
class SampleAnimation : public PlayTest {
protected:
    // The Lua is pasted into the body of Init's callback, so it must be whole statements. It
    // should call App.Quit itself; the frame limit ends a run that never gets there, by default
    // after 3000 * 0.1 = 300 seconds of game time.
    Outcome PlaySample(const std::string& whenReady, int mostFrames = 3000) {
        package = BuildPath("sample/package");
        folder.Write("data/new_version_1/src/main.lua", ToggleXorLayer(R"(
            local installed = FileUtil.Instance:GetNativePath()
            FileUtil.Instance:SetSearchPath({installed .. "/src/", installed .. "/res/"})
            ABManager.Instance:Init(function() )" + whenReady + " end)"));
        return Play({"--frames", std::to_string(mostFrames), "--size", "110x110", "--screenshot", folder / "last.png"});
    }
};

// The HUD is replaced by stubs that keep each handler under its title, so that the script can
// throw the switches itself. While the fight is entered, hud.say does nothing; from then on it is
// onBoutWon, so the next thing said counts as the end of the bout. The backdrop is looked for in
// every frame, as it need not be there at once.
TEST_F(SampleAnimation, TheTourneyIsFoughtToItsEndAndShowsItsScoreboard) {
    const Outcome outcome = PlaySample(R"(
        local fight, tourney = require("scenes.fight"), require("fight.tourney")
        local hud, switches = require("hud"), {}
        hud.toggle = function(title, _, onChange) switches[title] = onChange end
        hud.showPurse = function() end
        hud.button = function(title, onClick) switches[title] = onClick end

        local function onBoutWon()
            print("blows landed: " .. tostring(tourney.teams[1].blows > 0 and tourney.teams[2].blows > 0))
            switches["Scoreboard"]()
            Timers.EveryFrame(function()
                local backdrop = Stage.root:FindChild("backdrop")
                if backdrop then
                    print("backdrop: " .. backdrop.texture.width)
                    fight.leave()
                    App.Quit()
                end
            end)
        end

        FunctionUtil.AddPackage("Main", "ui/main/", function()
            WorldManager.Instance:EnterWorld(fight.id, function()
                hud.say = function() end
                fight.enter()
                hud.say = onBoutWon
                switches["Double speed"](true)
                tourney.dropComet(Vector3.new(9, 0, 0))
            end)
        end))");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_THAT(Printed(outcome), IsSupersetOf({"blows landed: true", "backdrop: 27"}));
}

// A failed assert leaves the callback before "done" is printed and before App.Quit, so "done"
// stands for all the checks above it. The model's name is the assert's message.
TEST_F(SampleAnimation, ThePrototypesDriversMoveTheirModels) {
    const Outcome outcome = PlaySample(R"(
        WorldManager.Instance:EnterWorld(9101, function()
            Timers.After(4, function()
                for _, name in ipairs({"Steady", "Restless", "Fierce", "Roamer", "Squad4"}) do
                    assert(SceneObject.Find(name):GetComponent("MeshRenderer"):GetOverride("_AnimEnd") > 0, name)
                    assert(SceneObject.Find(name .. "/mountPoint0").transform.localPosition.y > 0, name)
                end
                local roamer = SceneObject.Find("Roamer")
                assert(roamer:GetComponent("MeshRenderer"):GetOverride("_AnimStart") == 0, "it stands again")
                assert(roamer.transform.position ~= Vector3.new(0, 0, 0), "it has walked")
                print("done")
                App.Quit()
            end)
        end))");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_THAT(Printed(outcome), IsSupersetOf({"stand event:stand", "walk event:walk", "done"}));
}

TEST_F(SampleAnimation, TheTerrainCheckerMarksWhereThreePatchesMeetOnTheGrass) {
    const Outcome outcome = PlaySample(R"(
        WorldManager.Instance:EnterWorld(9102, function()
            print(SceneObject.Find("Ground"):GetComponent("TerrainTag").TagName)
            Timers.After(0.2, App.Quit)
        end))");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_THAT(Printed(outcome), Contains("meadow"));

    const Image screen = Image::Decode(ReadFile(folder / "last.png"));
    // The colours are compared by channel with a margin, not by exact value: the middle must be
    // clearly red, the grass green, and the snow bluer than the grass.
    const Color middle = screen.Pixel(55, 53), grass = screen.Pixel(10, 100), snow = screen.Pixel(85, 85);
    EXPECT_GT(middle.r, middle.g + 0.4f);
    EXPECT_GT(grass.g, grass.r + 0.2f);
    EXPECT_GT(snow.b, grass.b + 0.2f);
}

}  // namespace
}  // namespace marchland
