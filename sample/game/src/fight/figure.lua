-- A figure of the tourney: what it plays, where it goes and which way it looks. It knows nothing of the rules.
local Figure = {}
Figure.__index = Figure

Figure.IDLE, Figure.WALK, Figure.ATTACK, Figure.CHEER, Figure.FALL, Figure.RISE = 1, 2, 3, 4, 5, 6

local HIT_EVENT = 1
local WALK_SPEED = 2.6
local FLASH_FADE = 5 -- A second.

local function action(id, clip, nextClip)
    local record = ActIdToName.new()
    record.id, record.act, record.nextAct = id, clip, nextClip or ""
    return record
end

AnimationDataManager.Instance:SetActIdToNames({
    action(Figure.IDLE, "idle"),
    action(Figure.WALK, "walk"),
    action(Figure.ATTACK, "attack"),
    action(Figure.CHEER, "cheer"),
    action(Figure.FALL, "fall", "down"),
    action(Figure.RISE, "rise", "idle"),
})

--- Takes charge of an object of the scene. `onHit` hears of the moment at which the figure's blow lands.
function Figure.new(object, onHit)
    local self = setmetatable({object = object, flash = 0}, Figure)
    self.control = object:GetComponent("AnimationControl")
    self.events = object:GetComponent("AnimationEventRecv")
    self.turner = object:GetComponent("LookAtSmooth")
    self.renderer = object:GetComponent("MeshRenderer")
    local position = object.transform.position
    self.x, self.z = position.x, position.z

    self.events:AddEvent("attack", "hit", 0.47, HIT_EVENT)
    self.events:SetLuaIntCallback(function()
        onHit(self)
    end)
    -- An event ends the attack, where a next clip would too: but that follows with no fade, and even while frozen.
    self.events:AddEvent("attack", "recovered", 0.75)
    self.events:SetLuaCallback(function()
        self:play(Figure.IDLE)
    end)
    self:play(Figure.IDLE)
    return self
end

--- Fades to the action, unless that is playing.
function Figure:play(id)
    if self.action ~= id then
        self.action = id
        self.control:ChangeAnimation(id, 0, 0, true)
    end
end

--- A pace of 0 freezes it.
function Figure:setPace(pace)
    -- A frozen pose holds only at speed 1, and the events have a clock of their own.
    local speed = pace == 0 and 1 or pace
    if speed ~= self.control.aniSpeed then
        self.control:ChangeSpeed(speed)
    end
    self.events:SetSpeed(pace)
    self.turner.enabled = pace > 0
    if pace == 0 then
        self.control:Frezz()
    else
        self.control:Resume()
    end
end

function Figure:distanceTo(point)
    return math.sqrt((point.x - self.x) ^ 2 + (point.z - self.z) ^ 2)
end

function Figure:face(point)
    self.turner:LookAt(point.x, 0, point.z)
end

--- Moves it towards the point, or away for a negative distance.
function Figure:shift(point, distance)
    local share = distance / math.max(self:distanceTo(point), 0.001)
    self.x, self.z = self.x + (point.x - self.x) * share, self.z + (point.z - self.z) * share
    self.object:SetPosition(self.x, 0, self.z)
end

function Figure:walkTo(point, seconds)
    self:play(Figure.WALK)
    self:face(point)
    self:shift(point, math.min(WALK_SPEED * seconds, self:distanceTo(point)))
end

function Figure:flinch()
    self.flash = 0.9
end

function Figure:fadeFlash(seconds)
    if self.flash > 0 then
        self.flash = math.max(self.flash - FLASH_FADE * seconds, 0)
        self.renderer:SetOverride("_Flash", self.flash)
    end
end

return Figure
