-- The town. Its camera drags, glides and zooms by itself once it has been told the limits, and reports each touch.
local game = require("game")
local hud = require("hud")
local intro = require("intro")
local realm = require("realm")

local city = {id = 1001, title = "City"}

local MAP_WIDTH, MAP_DEPTH = 180, 130
local NEAREST, FARTHEST, USUAL = 70, 170, 135 -- From the camera to the ground, along its line of sight.
local SIGN_SCALE = 0.062 -- World units for a pixel of a sign.
local TAX_SECONDS = 20

-- Those with a title wear a plate. One with a tax pays it, and again some time later.
local BUILDINGS = {
    Keep = {title = "城堡 Keep", news = "The keep: raiders are camped by the river, and the battle awaits you"},
    Barracks = {title = "兵营 Barracks", raisesCompanies = true},
    Chapel = {title = "教堂 Chapel", news = "The chapel: its bell rings for your victory"},
    Market = {title = "市场 Market", tax = 20},
    Windmill = {title = "磨坊 Mill", tax = 15},
    Farm = {title = "农场 Farm", tax = 10},
    Inn = {title = "客栈 Inn", tax = 15},
}

local cameras = CameraManager.Instance

local camera
local signs -- The name of the building that each sign belongs to.
local pressed -- The sign under the finger, until that moves.
local taxDueAt = {} -- By the building's name, in game time.
local coinTimer

local function isTaxDue(name)
    return BUILDINGS[name].tax ~= nil and App.time >= (taxDueAt[name] or 0)
end

local function showCoins()
    for sign, name in pairs(signs) do
        if BUILDINGS[name] then
            sign:GetChild("coin").visible = isTaxDue(name)
        end
    end
end

-- A panel that faces the camera and covers the building. Its tag makes the camera take it for a building and not for
-- UI, so that a drag may begin on it, also where it shows the plate or the coin.
local function hangSign(building)
    local name, top = building.sceneObject.name, building:Find("Top")
    top.rotation = camera.transform.rotation
    top.localScale = Vector3.new(SIGN_SCALE, SIGN_SCALE, SIGN_SCALE)

    local panel = top.sceneObject:AddComponent("WorldPanel")
    panel.package, panel.item = hud.PACKAGE, "Sign"
    local sign, side = panel.content, (top.position.y * 0.7 + 1.2) / SIGN_SCALE
    sign:SetSize(side, side)
    if BUILDINGS[name] then
        hud.fitText(sign:GetChild("plate"), BUILDINGS[name].title)
    end
    -- The camera takes a touched widget for a building only when the widget itself carries the tag, and this reaches
    -- every widget on the panel.
    camera:getchiild(top, "CityBuilding")
    signs[sign] = name
end

local function visit(name)
    local building = BUILDINGS[name] or {news = ("The %s: all is well here"):format(name:match("%a+"):lower())}
    if building.raisesCompanies then
        local raised, whyNot = realm.raiseCompany()
        hud.say(raised and "A new company joins your army" or whyNot)
    elseif not building.tax then
        hud.say(building.news)
    elseif isTaxDue(name) then
        taxDueAt[name] = App.time + TAX_SECONDS
        realm.earn(building.tax)
        hud.say(("The %s pays %d gold"):format(name:lower(), building.tax))
    else
        hud.say(("The %s pays again in %d seconds"):format(name:lower(), math.ceil(taxDueAt[name] - App.time)))
    end
end

-- This comes as the finger goes down, when it is not yet known whether it will tap or drag.
local function onTouch(kind)
    pressed = kind == CitySceneClickType.building and Stage.touchCount == 1 and Stage.touchTarget or nil
    -- About the ground that a pixel covers for each unit of distance, so that the town stays under the finger.
    local speed = 0.4 / camera:GetCamera().pixelHeight
    camera.TouchMoveSpeed, camera.MoveSpeed = speed, speed
    camera:CameraStop()
end

local function onRelease()
    while pressed and not signs[pressed] do
        pressed = pressed.parent
    end
    if pressed then
        visit(signs[pressed])
    end
    pressed = nil
    if Stage.touchCount == 0 then
        camera:UpdateZoomPos() -- After a pinch, the wheel would start from the farthest zoom.
    end
end

local function setUpCamera()
    camera:SetMoveType(1) -- The map lies on the ground.
    camera:SetMapSize(-MAP_WIDTH / 2, -MAP_DEPTH / 2, MAP_WIDTH, MAP_DEPTH)
    camera:SetCameraLen(NEAREST, FARTHEST, USUAL)
    camera:SetPinchSpd(USUAL)
    camera.minMaxBoundScale = 10
    camera.MoveSlowSpeed = 180

    local position = Vector3.new(0, 0, -4) - camera.transform.forward * USUAL
    camera:SetCameraPos(position.x, position.y, position.z, 0)
    camera.clickEvent = onTouch
    camera.cameraMoveEvent = function()
        pressed = nil
    end
    -- A glide would go on at its own height, and undo what the wheel did.
    camera.cameraSizeEvent = function()
        camera:CameraStop()
    end
    Stage.OnTouchEnd(onRelease)
end

function city.enter()
    camera = cameras:getCameraObject(SceneType.CITY):GetComponent("CityCamera")
    setUpCamera()

    signs = {}
    local buildings = SceneObject.Find("Buildings").transform
    for index = 1, buildings.childCount do
        hangSign(buildings:GetChild(index))
    end
    coinTimer = Timers.EveryFrame(showCoins)

    hud.button("Visit the harbour", function()
        game.go("harbour")
    end)
    hud.button("Watch the intro", intro.play)
    hud.say("Tap the coins to collect taxes, and the barracks to raise a company")
end

-- The camera and the stage outlive the scene, so they must be told to forget it.
function city.leave()
    camera:CameraStop()
    camera.clickEvent, camera.cameraMoveEvent, camera.cameraSizeEvent = nil, nil, nil
    Stage.OnTouchEnd(nil)
    coinTimer:Stop()
    signs, pressed = nil, nil
end

return city
