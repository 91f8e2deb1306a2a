-- The tourney. Its camera pans and zooms by itself, within the limit set here; a tap calls down a comet.
local hud = require("hud")
local realm = require("realm")
local scoreboard = require("fight.scoreboard")
local sparks = require("fight.sparks")
local tourney = require("fight.tourney")

local fight = {id = 3001, title = "Fight"}

-- The ground that the camera may show.
local LIMIT = {Vector3.new(-33, 0, -25), Vector3.new(33, 0, -25), Vector3.new(33, 0, 34), Vector3.new(-33, 0, 34)}
local TAP_SLACK = 0.3 -- How far a finger may drag the camera and still be tapping.
local PRIZE = 25

local cameras = CameraManager.Instance

local camera, everyFrame
local touch -- While a finger is down: its point of the ground, and where the camera was.

local function setUpCamera()
    camera = cameras:getCameraObject(SceneType.FIGHT):GetComponent("FightCamera")
    camera.sceneObject:SetPosition(0, 60, -101)
    camera.sceneObject:SetRotation(30, 0, 0)
    camera.cameraFieldOfView = 8
    camera:SetPointCfg(LIMIT)
    camera.CheckLimit = true
end

local function onTouch(x, y, z)
    touch = {point = Vector3.new(x, y, z), cameraAt = camera.transform.position}
end

local function noticeTap()
    if Stage.touchCount > 1 then
        touch = nil
    elseif Stage.touchCount == 0 then
        local dragged = touch and camera.transform.position - touch.cameraAt
        if dragged and math.abs(dragged.x) + math.abs(dragged.z) < TAP_SLACK then
            tourney.dropComet(touch.point)
        end
        touch = nil
        camera:resizeZoom() -- So that the wheel goes on from where a pinch left off.
    end
end

local function onFrame()
    noticeTap()
    tourney.update(App.deltaTime)
    sparks.update(App.deltaTime)
end

local function onBoutWon(team)
    if team and team.name == "Blue" then
        realm.earn(PRIZE)
        hud.say(("Your knights win the bout, and %d gold!"):format(PRIZE))
    else
        hud.say(team and team.name .. " wins the bout!" or "Nobody is left standing!")
    end
end

local function addControls()
    local frozen, hurried = false, false
    local function setPace()
        tourney.setPace(frozen and 0 or hurried and 2 or 1)
    end
    hud.toggle("Freeze", frozen, function(on)
        frozen = on
        setPace()
    end)
    hud.toggle("Double speed", hurried, function(on)
        hurried = on
        setPace()
    end)
    hud.button("Scoreboard", function()
        scoreboard.open(tourney.teams)
    end)
end

function fight.enter()
    setUpCamera()
    tourney.start(onBoutWon)
    cameras:RegisterLuaCallback(onTouch)
    everyFrame = Timers.EveryFrame(onFrame)
    addControls()
    hud.say("Your knights wear blue. Tap the field to help them with a comet")
end

function fight.leave()
    everyFrame:Stop()
    cameras:RegisterLuaCallback(nil)
    touch = nil
    scoreboard.close()
    sparks.clear()
end

return fight
