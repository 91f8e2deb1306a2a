/*
 * Throws the world map's switches one by one in the sample's package and checks from rendered
 * pictures which of them can be seen. The Lua script runs as a coroutine that is resumed once a
 * frame, so it can wait for frames between a switch and the picture. It prints a line for each
 * switch, and the test compares these lines in order.
 */
#include "app/play_test.h"
#include "support/locations.h"

namespace marchland {
namespace {

using SampleWorld = PlayTest;

// Takes the place of the sample's game.lua. With time stopped, it throws each switch of the world map and back.
constexpr const char* SWITCHING_GAME = R"(
    local switches = {}
    package.loaded.hud = {say = function() end, toggle = function(...) table.insert(switches, {...}) end}
    local world = require("scenes.world")
    local target = RenderTexture.new(160, 90)

    local function picture()
        for _ = 1, 3 do coroutine.yield() end
        local texture, pixels = target:ReadPixels(), {}
        for i = 0, 160 * 90 - 1 do pixels[i] = texture:GetPixel(i % 160, i // 160).g end
        return pixels
    end
    local function differ(first, second)
        local count = 0
        for i, green in pairs(first) do
            if math.abs(green - second[i]) > 0.02 then count = count + 1 end
        end
        return count > 20
    end

    local function play()
        App.timeScale = 0
        CameraManager.Instance:getCamera(SceneType.WORLD).targetTexture = target
        repeat coroutine.yield() until Shader.GetGlobal("_StaticShadow_DepthTexArray")
        repeat StaticShadowMapMaker.ForceRender(0) until not differ(picture(), picture())
        for _, switch in ipairs(switches) do
            local title, on, throw = table.unpack(switch)
            local before = picture()
            throw(not on)
            print(title, differ(before, picture()))
            throw(on)
        end
        print(#SceneObject.Find("Territories/Aldermoor/Fill"):GetComponent("MeshFilter").mesh.vertices > 0,
              #SceneObject.Find("Territories/Brackenford/Band"):GetComponent("MeshFilter").mesh.colors > 0)
    end

    return {start = function()
        WorldManager.Instance:EnterWorld(world.id, function()
            world.enter()
            local running = coroutine.create(play)
            Timers.EveryFrame(function()
                local fine, failure = coroutine.resume(running)
                if coroutine.status(running) == "dead" then App.Quit() end
                assert(fine, failure)
            end)
        end)
    end})";

// Two pictures differ if more than 20 of their 160 * 90 = 14400 pixels change in green by over
// 0.02. Before the first switch the script waits until two pictures in a row agree, or a scene
// still settling would pass for an effect. Each switch is thrown back before the next, so that
// effects don't mix.
TEST_F(SampleWorld, EveryEffectShowsOnScreenAndTheVegetationModeDoesNot) {
    package = BuildPath("sample/package");
    folder.Write("data/new_version_1/src/game.lua", ToggleXorLayer(SWITCHING_GAME));
    // The script quits when its coroutine ends, even by an error; the limit is for one that waits
    // forever.
    const Outcome outcome = Play({"--frames", "5000", "--size", "160x90"});
    EXPECT_EQ(outcome.errors, "");
    // Instancing must leave the picture as it was. The last line is no switch: it tells that the
    // two territory meshes have vertices and colours.
    EXPECT_THAT(Printed(outcome),
                testing::ElementsAre("Baked shadows\ttrue", "Live shadows\ttrue", "Height fog\ttrue", "Mask fog\ttrue",
                                     "Mask blur\ttrue", "Instancing\tfalse", "true\ttrue"));
}

}  // namespace
}  // namespace marchland
