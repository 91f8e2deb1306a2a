-- The battlefield, from straight above. Its camera reports the collider that was tapped, and this script moves it.
local Company = require("company")
local hud = require("hud")
local realm = require("realm")

local battle = {id = 4001, title = "Battle"}

local MAP_X, MAP_Z = 80, 48 -- How far the view may reach from the middle.
local FIELD_X, FIELD_Z = 33, 16 -- The same for the companies.
local CLOSEST, USUAL, FARTHEST = 14, 28, 40 -- Half the height of the view.
local ALARM_DISTANCE = 20
local LOOT = 80

-- Our army takes as many of its places as the realm has companies.
local OUR_PLACES = {
    {"Spearmen", -17, 4}, {"Spearmen", -17, -5}, {"Riders", -21, 13},
    {"Riders", -21, -13}, {"Spearmen", -27, 4}, {"Spearmen", -27, -5},
}
local THEIR_PLACES = {{"Spearmen", 13, 7}, {"Spearmen", 15, -4}, {"Riders", 25, -11}, {"Riders", 27, 11}}

local camera, lens -- The component BattleCamera, and the Camera that it serves.
local companies, chosen, decided
local chosenMark, goalMark
local tapped -- The company that the camera has just named, or nil for the field.
local heldX, heldY -- Where the dragging finger last was.
local frameTimer

local function clamp(value, low, high)
    return math.max(low, math.min(value, high))
end

-- The view.

local function zoomTo(size)
    -- SetBound cannot hold a view that is larger than the map.
    lens.orthographicSize = math.min(clamp(size, CLOSEST, FARTHEST), MAP_X / lens.aspect)
    camera:SetBound()
end

local function onTouch(widget, x, y)
    heldX, heldY = not widget and Stage.touchCount == 1 and x, y
end

local function onDrag(_, x, y)
    if heldX then
        local unitsAPixel = 2 * lens.orthographicSize / lens.pixelHeight
        camera.transform:Translate(Vector3.new(heldX - x, 0, y - heldY) * unitsAPixel, Space.WORLD)
        camera:SetBound()
        heldX, heldY = x, y
    end
end

-- The orders. A tap is reported twice: first the object, and then the point.

local function onTapObject(object)
    tapped = nil
    for _, company in ipairs(companies) do
        if company.object == object then
            tapped = company
        end
    end
end

local function onTapPoint(x, _, z)
    local described = tapped and ("%d %s"):format(tapped:menLeft(), tapped.kind:lower())
    if tapped and tapped.side == "Our" then
        chosen = tapped
        hud.say(described .. " await your order: tap the field or an enemy")
    elseif tapped and chosen then
        chosen:send(tapped)
        hud.say("Attack the raiders' " .. described .. "!")
    elseif tapped then
        hud.say("The raiders' " .. described)
    elseif chosen then
        chosen:send(Vector3.new(clamp(x, -FIELD_X, FIELD_X), 0, clamp(z, -FIELD_Z, FIELD_Z)))
    end
end

-- The course of the battle.

local function nearestEnemy(company)
    local nearest
    for _, other in ipairs(companies) do
        if other.side ~= company.side and not (nearest and company:distanceTo(nearest) < company:distanceTo(other)) then
            nearest = other
        end
    end
    return nearest
end

local function command(company, seconds)
    local enemy = nearestEnemy(company)
    if enemy and company.side == "Their" and company:distanceTo(enemy) < ALARM_DISTANCE then
        company:charge()
    end
    company:act(enemy, seconds)
    for _, other in ipairs(companies) do
        company:makeRoomFor(other, seconds)
    end
end

local function removeTheFallen()
    for index = #companies, 1, -1 do
        if companies[index].strength == 0 then
            table.remove(companies, index).object:Destroy()
        end
    end
    if chosen and chosen.strength == 0 then
        chosen = nil
    end
end

local function decide()
    local survivor = companies[1]
    if decided or survivor and nearestEnemy(survivor) then
        return
    end
    decided = true
    if survivor and survivor.side == "Our" then
        realm.earn(LOOT)
        hud.say(("Victory! The raiders leave %d gold behind"):format(LOOT))
    else
        hud.say("Defeat. Raise more companies in the city's barracks")
    end
end

local function placeMark(mark, position)
    mark.active = position ~= nil
    if position then
        mark.transform.position = position
    end
end

local function onFrame()
    zoomTo(lens.orthographicSize * math.exp(-Stage.wheelScrollVal))
    for _, company in ipairs(companies) do
        command(company, App.deltaTime)
    end
    removeTheFallen()
    decide()
    placeMark(chosenMark, chosen and chosen.transform.position)
    placeMark(goalMark, chosen and chosen:destination())
end

local function charge()
    for _, company in ipairs(companies) do
        if company.side == "Our" then
            company:charge()
        end
    end
end

local function muster(side, places, count)
    for index = 1, count do
        local kind, x, z = table.unpack(places[index])
        table.insert(companies, Company.new(side, kind, Vector3.new(x, 0, z)))
    end
end

local function begin()
    for _, company in ipairs(companies) do
        company.object:Destroy()
    end
    companies, chosen, decided = {}, nil, false
    muster("Our", OUR_PLACES, realm.companies)
    muster("Their", THEIR_PLACES, #THEIR_PLACES)
    hud.say("Tap one of your blue companies, then where it should go")
end

function battle.enter()
    camera = CameraManager.Instance:getCameraObject(SceneType.BATTLE):GetComponent("BattleCamera")
    lens = camera:GetCamera()
    camera.cameraBound = Vector4.new(-MAP_X, MAP_X, MAP_Z, -MAP_Z)
    camera.transform.position = Vector3.new(0, camera.transform.position.y, -1)
    zoomTo(USUAL)
    camera.TouchSceneObj, camera.TouchScenePoint = onTapObject, onTapPoint
    Stage.OnTouchBegin(onTouch)
    Stage.OnTouchMove(onDrag)

    local marks = SceneObject.Find("Marks").transform
    chosenMark, goalMark = marks:Find("Chosen").sceneObject, marks:Find("Goal").sceneObject
    companies = {}
    begin()
    frameTimer = Timers.EveryFrame(onFrame)
    hud.button("Charge!", charge)
    hud.button("Begin again", begin)
end

function battle.leave()
    frameTimer:Stop()
    camera.TouchSceneObj, camera.TouchScenePoint = nil, nil
    Stage.OnTouchBegin(nil)
    Stage.OnTouchMove(nil)
    companies, chosen, tapped, heldX = nil, nil, nil, nil
end

return battle
