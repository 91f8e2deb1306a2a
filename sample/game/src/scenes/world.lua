-- The world map. Its camera only reports gestures, and this script moves it: drag to pan, pinch or turn the wheel to
-- zoom, and tap to scout the land under the clouds.
local hud = require("hud")

local world = {id = 2001, title = "World"}

local MAP_SIDE, HOME_X, HOME_Z = 512, 262, 258
local LOWEST, HIGHEST = 20, 64 -- Heights of the camera.
local GLIDE_FRICTION, ZOOM_SPEED = 4, 12 -- Each a second.
local FASTEST_GLIDE = 150
local SCOUTED_RADIUS = 14

-- What a game server would say. A corps id from 1 up picks the wider band.
local REALMS = {
    {name = "Aldermoor", corps = 1, readyMade = true},
    {name = "Brackenford", corps = 2},
    {name = "Cindervale", corps = 0, readyMade = true},
    {name = "Dunwater", corps = 0},
    {name = "Eastmarch", corps = 3, readyMade = true},
    {name = "Fallowby", corps = 4},
}
local TERRITORY_BUNDLE = "world/territories.ab"

local cameras = CameraManager.Instance

-- The mask is blurred in every frame, and its edge is soft anyway. This is read when the scene starts.
FogMapMaker._FogMapResolution = 192

local camera, vegetation
local view -- The point of the ground that is looked at, the zoom from 0 to 1, and their motion.
local drag -- While a finger is down: the point of the ground that it holds.
local pinchStart -- The camera's height when the pinch began.

local function clamp(value, low, high)
    return math.max(low, math.min(value, high))
end

local function componentOf(objectName, typeName)
    return SceneObject.Find(objectName):GetComponent(typeName)
end

local function height()
    return LOWEST + (HIGHEST - LOWEST) * view.zoom
end

local function placeCamera()
    view.x, view.z = clamp(view.x, 0, MAP_SIDE), clamp(view.z, 0, MAP_SIDE)
    local back = height() / view.forward.y
    camera.sceneObject:SetPosition(view.x + view.forward.x * back, height(), view.z + view.forward.z * back)
end

local function onTouch()
    local x, _, z = cameras:GetMousePlanePoint()
    drag = {x = x, z = z, moving = false}
    view.speedX, view.speedZ = 0, 0
end

local function onSwipeBegin()
    if drag then
        drag.moving = true
    end
end

local function onSwipeEnd()
    drag = nil
end

local function scout(x, z)
    local clearing = SceneObject.Copy(SceneObject.Find("Clearings/Trail"))
    clearing:SetPosition(x, 0, z)
    clearing.transform.localScale = Vector3.new(SCOUTED_RADIUS, 1, SCOUTED_RADIUS)
    FogMapMaker.ForceRender(0)
    hud.say(("Scouted %.0f, %.0f"):format(x, z))
end

local function onRelease()
    if drag and not drag.moving then
        scout(drag.x, drag.z)
    end
    drag = nil
end

-- The camera has no callback for the beginning of a pinch, but then leaves its field of view in `_zoomPos`.
local function noticePinch()
    if camera._zoomPos > 1 then
        pinchStart, drag = height(), nil
        camera._zoomPos = view.wantedZoom
    end
end

-- A pinch reports how far the fingers have closed since it began. The wheel reports 0, and nudges `_zoomPos`.
local function onScale(closed)
    noticePinch()
    -- The nudge is the turn times the frame's length, but a notch should count the same in a slow frame.
    local zoom = view.wantedZoom + (camera._zoomPos - view.wantedZoom) / math.max(App.deltaTime, 0.001)
    if closed ~= 0 and pinchStart then
        zoom = (pinchStart / math.max(1 - closed, 0.01) - LOWEST) / (HIGHEST - LOWEST)
    end
    view.wantedZoom, view.travelled = clamp(zoom, 0, 1), true
    camera._zoomPos = view.wantedZoom
end

local function followFinger(seconds)
    local x, _, z = cameras:GetMousePlanePoint()
    local dx, dz = drag.x - x, drag.z - z
    view.x, view.z = view.x + dx, view.z + dz
    -- Half of each frame's speed, so that one uneven frame does not decide the glide.
    view.speedX, view.speedZ = (view.speedX + dx / seconds) / 2, (view.speedZ + dz / seconds) / 2
end

local function glide(seconds)
    local speed = math.sqrt(view.speedX ^ 2 + view.speedZ ^ 2)
    local kept = math.min(math.exp(-GLIDE_FRICTION * seconds), FASTEST_GLIDE / speed)
    view.speedX, view.speedZ = view.speedX * kept, view.speedZ * kept
    if speed > 0.5 then
        view.x, view.z = view.x + view.speedX * seconds, view.z + view.speedZ * seconds
    elseif view.travelled then
        -- Tiles stay loaded until a script lets them go. A camera that has come to rest is a good moment.
        view.travelled = false
        vegetation:DisposeOutViewAB()
    end
end

local function onFrame()
    local seconds = math.max(App.unscaledDeltaTime, 0.001)
    if drag and drag.moving then
        followFinger(seconds)
        view.travelled = true
    else
        glide(seconds)
    end
    noticePinch()
    view.zoom = view.zoom + (view.wantedZoom - view.zoom) * math.min(ZOOM_SPEED * seconds, 1)
    placeCamera()
end

local function showTerritories(bundle)
    local territories = JtldManger.Instance
    for _, realm in ipairs(REALMS) do
        local bytes = bundle:LoadAsset(realm.name .. ".bytes").bytes
        local id = realm.readyMade and territories:DecodeData(bytes) or territories:DecodeData2(bytes)
        local path = "Territories/" .. realm.name
        componentOf(path .. "/Band", "MeshFilter").mesh = territories:CreateJtldMesh(id, realm.corps)
        componentOf(path .. "/Fill", "MeshFilter").mesh = territories:CreateJtldLodMesh(id, realm.corps)
    end
    territories:ClearData()
end

local function addSwitches()
    local baked = componentOf("Baked shadows", "StaticShadowManager")
    hud.toggle("Baked shadows", true, function(on)
        baked.enabled = on
    end)
    local live = componentOf("Live shadows", "StaticShadowMapMaker")
    hud.toggle("Live shadows", true, function(on)
        live.enabled = on
    end)

    local features = RenderDataManager.Instance
    features.rendererDataList = {Pipeline.renderer}
    local mist, clouds, blur = true, true, true
    local function switchFog()
        features:ActiveFog(mist)
        features:ActiveFeature(clouds and blur, "SoftMaskFog")
        features:ActiveFeature(clouds and not blur, "SharpMaskFog")
        FogMapMaker.ForceRender(0) -- The blur has drawn into the mask.
    end
    switchFog()
    hud.toggle("Height fog", mist, function(on)
        mist = on
        switchFog()
    end)
    hud.toggle("Mask fog", clouds, function(on)
        clouds = on
        switchFog()
    end)
    hud.toggle("Mask blur", blur, function(on)
        blur = on
        switchFog()
    end)

    hud.toggle("Instancing", SceneTreeGrassManager._useGpuInstancingNew, function(on)
        SceneTreeGrassManager._useGpuInstancingNew = on
    end)
end

function world.enter()
    camera = cameras:getCameraObject(SceneType.WORLD):GetComponent("WorldCamera")
    vegetation = componentOf("Vegetation", "SceneTreeGrassManager")
    view = {x = HOME_X, z = HOME_Z, zoom = 0.85, speedX = 0, speedZ = 0, forward = camera.transform.forward}
    view.wantedZoom, camera._zoomPos, drag = view.zoom, view.zoom, nil
    placeCamera()
    cameras:RegMoveLuaCallback(onTouch, onRelease, onFrame, onSwipeBegin, onSwipeEnd, onScale)

    ABManager.Instance:LoadBundle(TERRITORY_BUNDLE, function(bundle)
        if bundle then
            showTerritories(bundle)
        end
        ABManager.Instance:DisposeBundle(TERRITORY_BUNDLE)
    end)
    addSwitches()
    hud.say("Drag to travel, pinch or scroll to zoom, tap the clouds to scout")
end

function world.leave()
    cameras:RegMoveLuaCallback(nil, nil, nil, nil, nil, nil)
    ABManager.Instance:DisposeBundle(TERRITORY_BUNDLE)
    vegetation:DisposeOutViewAB()
end

return world
