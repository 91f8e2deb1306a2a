-- Calls a bound member with the worst arguments that its types let through, and some that they do not. Errors are
-- the right answer and are not looked at; the test is that the process lives.
--
-- A newly bound class needs an instance here. Most get one by themselves: singletons, classes with a plain `new`, and
-- whatever is in inputs/scene/everything.txt or inputs/ui_package/everything.xml. Add the others to `rareInstances`.
math.randomseed(SEED)

local BUNDLE = "scenes/2001.ab"
local RES = FileUtil.Instance:GetNativePath() .. "/res/"
local SCENE_CAMERAS = {CityCamera = SceneType.CITY, FightCamera = SceneType.FIGHT, BattleCamera = SceneType.BATTLE}
local NONE = {} -- Stands for nil in lists.

local function append(list, more)
    return table.move(more, 1, #more, #list + 1, list)
end

local function pick(list)
    return list[math.random(#list)]
end

local function given(value)
    if value ~= NONE then
        return value
    end
end

local function attempt(action, ...)
    local succeeded, result = pcall(action, ...)
    return succeeded and result or nil
end

local function classOf(value)
    return type(value) == "userdata" and getmetatable(value) or nil
end

---------------------------------------------------------------------------------------------------------- Instances

-- The scene's objects are kept aside, and each member gets a copy to ruin.
local original = SceneObject.Find("Everything")
original.active = false
local copy, window
local cameras = CameraManager.Instance
local lenses = {}
for sceneType = SceneType.CITY, SceneType.BATTLE do
    lenses[sceneType] = cameras:getCamera(sceneType)
end

local function widgetsIn(widget, found)
    found[#found + 1] = widget
    for _, child in ipairs(widget.children or {}) do
        widgetsIn(child, found)
    end
    return found
end

local function sceneInstances()
    if copy then
        pcall(copy.Destroy, copy)
    end
    copy = SceneObject.Copy(original)
    copy.active = true
    local found = append({copy.transform:GetChild(1).sceneObject}, Probe.Components(copy))
    for _, component in ipairs(Probe.Components(copy)) do
        append(found, Probe.IsA(component, "Volume") and component.components or {})
    end
    for sceneType = SceneType.CITY, SceneType.BATTLE do
        for _, component in ipairs(Probe.Components(cameras:getCameraObject(sceneType))) do
            pcall(component.SetCamera, component, lenses[sceneType])
            component.enabled = true
            found[#found + 1] = component
        end
    end
    return found
end

local function uiInstances()
    Stage.root:DestroyChildren()
    Packages.AddFromText(UI_PACKAGE)
    window = Packages.Create("Test", "Window")
    Stage.root:AddChild(window)
    return widgetsIn(window, {window:GetController("tab"), window:GetTransition("show")})
end

local bundle = ABManager.Instance:KRVTGetBundle(BUNDLE)

local function assetInstances()
    local found = {bundle}
    for _, name in ipairs(attempt(bundle.AssetNames, bundle) or {}) do
        found[#found + 1] = attempt(bundle.LoadAsset, bundle, name)
    end
    return found
end

local clip
AnimationDataManager.Instance:LoadAnimationConfig("clips.txt", function(clips) clip = clips.Idle end)
Probe.RunFrames(2)

local function rareInstances()
    local corners = {Vector2.new(1, 1), Vector2.new(9, 1), Vector2.new(9, 9), Vector2.new(1, 9)}
    local vegetation = copy.transform:Find("Vegetation").sceneObject:GetComponent("SceneTreeGrassManager")
    return {
        BoolParameter.new(true), FloatParameter.new(3e38), ColorParameter.new(Color.new()),
        Texture2D.new(2, 2), RenderTexture.new(2, 2), Probe.NewTextureArray(), clip,
        Timers.After(9, function() end), ObjectPoolManager.GetInstance(),
        FunctionUtil.ShotTexture2(window, tostring),
        vegetation:StartRoutine(FunctionUtil.ShotTexture2(window, tostring)),
        vegetation:GetRectNeedTileIds(corners)[1], Pipeline.renderer and Pipeline.renderer.features[1],
    }
end

local function selfMade(name)
    return attempt(function() return _G[name].Instance or _G[name].new() end)
end

local SELF_MADE = {}
for name, class in pairs(_G) do
    if type(class) == "table" and getmetatable(class) == name and selfMade(name) then
        SELF_MADE[#SELF_MADE + 1] = name
    end
end
table.sort(SELF_MADE)

local function selfMadeInstances(owner)
    local found = {}
    for _, name in ipairs(SELF_MADE) do
        found[#found + 1] = selfMade(name)
    end
    found[#found + 1] = attempt(copy.AddComponent, SceneObject.new("Bare", copy.transform), owner)
    return found
end

--- One of each class, the first that is found.
local function distinct(instances)
    local found, seen = {}, {}
    for _, instance in ipairs(instances) do
        if not seen[classOf(instance)] then
            seen[classOf(instance)] = true
            found[#found + 1] = instance
        end
    end
    return found
end

local function freshInstances(owner)
    local found = uiInstances()
    for _, more in ipairs({sceneInstances, assetInstances, rareInstances, selfMadeInstances}) do
        append(found, more(owner))
    end
    -- A scene camera does nothing unless it is the active one.
    cameras:ActiveCamera(SCENE_CAMERAS[owner] or SceneType.WORLD)
    return distinct(found)
end

local CLASS_COUNT = #freshInstances("")
local prepared

--- Makes the instances for the next attack. Fails when an earlier one has destroyed some for good.
function Prepare(owner)
    prepared = freshInstances(owner)
    assert(#prepared >= CLASS_COUNT and cameras:getActiveCamera())
end

local function instancesOf(owner, instances)
    local found = {}
    for _, instance in ipairs(instances) do
        found[#found + 1] = Probe.IsA(instance, owner) and instance or nil
    end
    return found
end

------------------------------------------------------------------------------------------------------------- Values

local HUGE, TINY, NAN = 3.4e38, 1e-40, Vector3.new() / 0
local FAR = Vector3.new(HUGE, -HUGE, HUGE)

local PLAIN = {
    NONE, true, false, io.stdout, coroutine.create(print),
    0, 1, -1, 2, 3, 32, 255, 100000, 0x7fffffff, -0x80000000, math.mininteger, 0.5, TINY, 1e12, HUGE, -HUGE, 0 / 0,
    "", "a\0b", "\xff\xc0<color=#\xf0", "%s%n{0}{9}{", "../up", ("long "):rep(300),
    BUNDLE, "tile_0_0.asset", "Scout.template", "a.png", "a.y4m", RES .. "video/a.y4m", RES .. "a.zip",
    "Test", "Window", "Idle", "_Color", "City", "Camera", "tab", "show", "cube", "Unlit/Color", "2001",
    SERVER_URL, UI_PACKAGE, FunctionUtil.Compress("a"),
    Vector2.new(), Vector2.new(HUGE, -HUGE), Vector2.new() / 0, Vector2.new(5, 5),
    Vector3.new(), Vector3.new(TINY, 0, 0), FAR, FAR * 2, NAN, Vector3.new(5, 0, 5),
    Vector4.new(-HUGE, -HUGE, HUGE, HUGE), Vector4.new() / 0, Vector4.new(9, 9, -9, -9),
    Quaternion.new(0, 0, 0, 0), Quaternion.new(HUGE, HUGE, HUGE, HUGE), Color.new() / 0, Color.new(HUGE, -HUGE, 9, -1),
    Rect.new(HUGE, HUGE, HUGE, HUGE), Rect.new(1, 1, -HUGE, -HUGE),
}

local function lists(self)
    local found = {{}, {0, 1, 2}, {0x7fffffff, -1, -0x80000000}, {a = "../b"}, {[-1] = true}, {self, self}}
    found[#found + 1] = {ActIdToName.new()}
    for _, item in ipairs({"a", HUGE, Vector2.new(HUGE, -HUGE), Vector2.new() / 0, FAR, NAN, Color.new() / 0}) do
        found[#found + 1] = {item, item, item, item}
    end
    found[#found + 1] = {Vector2.new(-HUGE, -HUGE), Vector2.new(HUGE, -HUGE), Vector2.new(HUGE, HUGE), Vector2.new()}
    return found
end

local function destroyed()
    local found = {Container.new(), Mesh.new(), Texture2D.new(1, 1), SceneObject.new("Dead"):AddComponent("Camera")}
    append(found, {found[4].transform, found[4].sceneObject})
    for _, object in ipairs(found) do
        pcall(object.Destroy, object)
    end
    return found
end

local DESTROYED = destroyed()

--- The call that is under way, for callbacks to turn against.
local current = {repeats = 0}

local CALLBACKS = {
    function() return NAN, "" end,
    function() error({}) end,
    function() coroutine.yield() end,
    function(argument)
        for _, victim in pairs({current.self, argument}) do
            pcall(function() (victim.Destroy and victim or victim.sceneObject):Destroy() end)
        end
        collectgarbage("step")
    end,
    function()
        current.repeats = current.repeats - 1
        return current.repeats > 0 and current.call()
    end,
}

local function hostileValues(instances, self)
    local values = {}
    for _, more in ipairs({PLAIN, lists(self), DESTROYED, CALLBACKS, instances}) do
        append(values, more)
    end
    return values
end

------------------------------------------------------------------------------------------------------------ Attacks

--- By class and then by member, what has been accepted, each as a function that does it again to another instance.
local accepted = {}

local function remember(owner, name, deed)
    accepted[owner] = accepted[owner] or {}
    local members = accepted[owner]
    if #members == 0 or members[#members].name ~= name then
        members[#members + 1] = {name = name}
    end
    table.insert(members[#members], deed)
end

--- Hands out living instances of the class in turn, and makes new ones when they have been destroyed.
local function newSupply(owner, name, needsSelf)
    local supply = {owner = owner, name = name, instances = prepared, turn = 0}
    supply.selves = instancesOf(owner, supply.instances)
    if needsSelf and #supply.selves == 0 then
        error(("there is no instance of %s to try %s on"):format(owner, name))
    end
    function supply.next()
        supply.turn = supply.turn + 1
        local self = supply.selves[supply.turn % math.max(#supply.selves, 1) + 1]
        if self and not Probe.IsA(self, owner) and supply.turn % 4 == 0 then
            local selves = instancesOf(owner, attempt(freshInstances, owner) or {})
            supply.selves = #selves > 0 and selves or supply.selves
        end
        return self
    end
    return supply
end

local function fitting(values, member, form, position)
    local found = {}
    for _, value in ipairs(values) do
        if Probe.Fits(member, form, position, given(value)) then
            found[#found + 1] = value
        end
    end
    return found
end

--- Says whether the call succeeded. A routine that it returns is started.
local function try(self, action, arguments)
    local function call()
        local values = {}
        for i, argument in ipairs(arguments) do
            values[i] = given(argument)
        end
        return action(table.unpack(values, 1, #arguments))
    end
    current = {self = self, call = call, repeats = 3}
    local succeeded, result = pcall(call)
    if succeeded and classOf(result) == "Routine" then
        pcall(function() copy.transform:StartRoutine(result) end)
    end
    return succeeded
end

--- Raw functions do not say what they take, so they begin from these. The first of a method's is replaced by its self.
local RAW_ARGUMENTS = {
    SetXYZ = {Vector3.new(), 1, 2, 3},
    SetLocalPosition = {Vector3.new(), original.transform},
    SetWorldPosition = {Vector3.new(), original.transform},
    InsertTriangles = {NONE, {FAR, NAN, FAR, NAN}, 0, 1, 2, 3, {}},
}

--- Most random arguments are turned away at the door. So this looks for a call that succeeds, and then changes one
--- argument at a time to every value of its kind, keeping some of the changes that succeed too.
local function attackForm(supply, action, choices, hasSelf, base)
    local successes = 0
    local function callWith(arguments, selfIsGiven)
        local self = supply.next()
        if hasSelf and not selfIsGiven then
            arguments[1] = self
        end
        local succeeded = try(self, action, arguments)
        if succeeded then
            remember(supply.owner, supply.name, function(other)
                arguments[1] = hasSelf and other or arguments[1]
                try(other, action, arguments)
            end)
            successes = successes + 1
            Probe.RunFrames(successes % 6 == 1 and 1 or 0)
        end
        return succeeded
    end
    local function drawn()
        local arguments = {}
        for position, values in ipairs(choices) do
            arguments[position] = pick(values)
        end
        return arguments
    end

    for _ = 1, #choices > (hasSelf and 1 or 0) and 150 or 0 do
        local arguments = base or drawn()
        if callWith(arguments) then
            base = arguments
            break
        end
    end
    for _ = 0, #supply.selves + #choices do
        callWith(drawn())
    end
    for position = #choices, 1, -1 do
        local isSelf = hasSelf and position == 1
        for _, value in ipairs(append({NONE, pick(PLAIN)}, isSelf and {pick(DESTROYED)} or choices[position])) do
            local arguments = append({}, base or drawn())
            arguments[position] = value
            if callWith(arguments, isSelf) and math.random(3) == 1 then
                base = arguments
            end
        end
    end
end

local function attackCall(owner, name, member, hasSelf, action)
    local supply = newSupply(owner, name, hasSelf)
    local values = hostileValues(supply.instances, supply.selves[1])
    for form, count in ipairs(Probe.ParameterCounts(member)) do
        local example = count < 0 and append({}, RAW_ARGUMENTS[name] or {NONE, NONE}) or nil
        local choices = {}
        for position = 1, example and #example or count do
            choices[position] = example and values or fitting(values, member, form - 1, position)
            if #choices[position] == 0 then
                error(("there is no value for parameter %d of %s.%s"):format(position, owner, name))
            end
        end
        attackForm(supply, action, choices, hasSelf, example)
    end
    Probe.RunFrames(2)
end

--- Runs a frame with the value in place, also on a copy of the object, which goes through its start with it.
local function use(self)
    local twin = Probe.IsA(self, "Component") and not _G[classOf(self)].Instance and
        attempt(SceneObject.Copy, self.sceneObject)
    Probe.RunFrames(1)
    if twin then
        pcall(twin.Destroy, twin)
    end
end

local function snapshot(value)
    return attempt(function()
        local elements = {}
        for key, element in pairs(value) do
            elements[key] = element
        end
        return elements
    end) or value
end

--- A refused assignment is slow and tells little, so values of the wrong kind are mostly passed over.
local function isWorthTrying(value, present)
    if classOf(present) then
        return value == NONE or classOf(value) == classOf(present) or math.random(20) == 1
    end
    return present == nil or type(value) == type(present) or math.random(20) == 1
end

local function attackValue(owner, name, isStatic)
    local supply = newSupply(owner, name, not isStatic)
    local holder = _G[owner]
    local function read()
        return holder[name]
    end
    local function write(value)
        holder[name] = value
    end
    local function writeElement(key, value)
        holder[name][key] = value
    end

    for _, self in ipairs(isStatic and {holder} or append(append({}, DESTROYED), supply.selves)) do
        holder = self
        pcall(read)
    end
    local usual = snapshot(select(2, pcall(read)))
    local _, refusal = pcall(write, io.stdout)
    if tostring(refusal):find("is read%-only") and type(usual) ~= "table" then
        return
    end

    for _, value in ipairs(hostileValues(supply.instances, supply.selves[1])) do
        if isWorthTrying(value, usual) then
            local self = supply.next()
            holder = isStatic and holder or self
            current = {self = self, call = function() write(given(value)) end, repeats = 3}
            local changed = pcall(write, given(value))
            if type(usual) == "table" then
                changed = pcall(writeElement, pick({1, #usual + 1, -1, "a"}), pick({value, pick(PLAIN)})) or changed
            end
            if changed then
                remember(owner, name, function(other) (isStatic and holder or other)[name] = given(value) end)
                use(self)
                pcall(read)
                pcall(write, usual)
            end
        end
    end
end

--- Some faults need two things at once, so this mixes what the class's members accepted, and undoes nothing.
function AttackTogether(owner)
    local self = newSupply(owner).next()
    local members = accepted[owner] or {}
    for turn = 1, 2 * #members do
        pcall(pick(pick(members)), self)
        Probe.RunFrames(turn % 3 == 0 and 1 or 0)
    end
    use(self)
end

function AttackMethod(owner, name, member)
    local method
    attackCall(owner, name, member, true, function(self, ...)
        method = method or self[name]
        return method(self, ...)
    end)
end

function AttackFunction(owner, name, member)
    attackCall(owner, name, member, false, _G[owner][name])
end

function AttackOperator(owner, name, member)
    local instance = newSupply(owner, name, true).next()
    attackCall(owner, name, member, false, debug.getmetatable(instance)[name])
end

function AttackProperty(owner, name)
    attackValue(owner, name, false)
end

function AttackStatic(owner, name)
    attackValue(owner, name, true)
end
