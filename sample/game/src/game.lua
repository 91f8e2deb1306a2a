-- Goes from scene to scene. A scene is a module under scenes/ that returns
--     {id = 1001, title = "City", enter = function() end, leave = function() end}
-- `enter` runs once the scene's objects and camera are there, and `leave` while they still are.
local game = {}

local hud = require("hud")
local realm = require("realm")

local bundles = ABManager.Instance

local SCENES = {"city", "world", "fight", "battle"}

local current -- The scene that was entered last, and its name.
local currentName
local inScene = false -- Whether `current` is entered and not yet left.
local travelling -- The scene on its way in, if any.
local wanted -- The name that was asked for last.

local function bundleOf(scene)
    return "scenes/" .. scene.id .. ".ab"
end

local function arrive(name, scene)
    -- Only now have the old scene's objects gone, and with them the need for its assets.
    if current then
        bundles:DisposeBundle(bundleOf(current))
    elseif GlobalVars.IS_SMALL then
        -- With the first scene there to play, ask the content server whether it has newer bundles.
        bundles:SaveBundleHash()
    end
    current, currentName, inScene, travelling = scene, name, true, nil
    hud.showScene(name, scene)
    scene.enter()
    game.go(wanted)
end

local function travel(name, scene)
    travelling = scene
    -- The bundle is fetched before the old scene is left, so that play goes on when it cannot be had.
    bundles:LoadBundle(bundleOf(scene), function(bundle)
        if not bundle then
            bundles:DisposeBundle(bundleOf(scene))
            travelling = nil
            hud.say(scene.title .. " could not be loaded")
            return
        end
        if inScene then
            current.leave()
            hud.clear()
            inScene = false
        end
        WorldManager.Instance:EnterWorld(scene.id, function()
            arrive(name, scene)
        end)
    end)
end

--- Goes to the scene of that name, unless the game is there. On its way to another, it goes on from that one.
function game.go(name)
    local scene = require("scenes." .. name)
    wanted = name
    if travelling or (scene == current and inScene) then
        return
    end
    travel(name, scene)
end

--- Hears every error line. An entry that fails is told only by one, which names the scene; the scene that was left
--- is still there, so the game enters it again, and never stays between two scenes.
function game.heard(text)
    local failed = travelling
    if not failed or tonumber(text:match("^cannot enter the scene (%d+)")) ~= failed.id then
        return
    end
    travelling = nil
    bundles:DisposeBundle(bundleOf(failed))
    hud.say(failed.title .. " could not be entered")
    if current then
        wanted = currentName
        travel(currentName, current)
    end
end

function game.start()
    hud.start(SCENES, game.go, function()
        realm.show()
        game.go("city")
    end)
end

return game
