-- A body of men on the battlefield. It marches to where it is sent, and fights the enemies that come within its reach.
local hud = require("hud")

local Company = {}
Company.__index = Company

-- `speed` is in units a second, and `blows` is the share of its whole strength that the enemy loses in a second.
local KINDS = {
    Spearmen = {speed = 6, blows = 0.2},
    Riders = {speed = 11, blows = 0.16},
}
local REACH = 6.5
local TURN_SPEED = 8
local BAR_SCALE, BAR_OFFSET = 0.07, Vector3.new(0, 8, 5.1)

--- `side` is "Our" or "Their", and `kind` a key of KINDS.
function Company.new(side, kind, position)
    local self = setmetatable({side = side, kind = kind, strength = 1, yaw = side == "Our" and 90 or -90}, Company)
    self.object = SceneObject.Copy(SceneObject.Find("Muster").transform:Find(side .. kind).sceneObject)
    self.object.active = true
    self.transform = self.object.transform
    self.transform.position = position
    self.men = self.transform:Find("Men")
    self.men.angles = Vector3.new(0, self.yaw, 0)

    -- The bar lies flat above the men. It takes no touches, since the camera ignores a tap that lands on UI.
    local holder = SceneObject.new("Strength")
    holder.transform.parent = self.transform
    holder.transform.localPosition = BAR_OFFSET
    holder.transform.localAngles = Vector3.new(90, 0, 0)
    holder.transform.localScale = Vector3.new(BAR_SCALE, BAR_SCALE, BAR_SCALE)
    local panel = holder:AddComponent("WorldPanel")
    panel.package, panel.item, panel.touchable = hud.PACKAGE, "Strength", false
    self.bar = panel.content:GetChild(side)
    self.bar.visible = true
    self.fullBar = self.bar.size
    return self
end

function Company:menLeft()
    return math.ceil(self.strength * self.men.childCount)
end

function Company:distanceTo(other)
    return (other.transform.position - self.transform.position).length
end

--- `goal` is a point to march to, or a company to pursue.
function Company:send(goal)
    self.goal, self.charging = goal, false
end

--- From now on it goes for whichever enemy is nearest.
function Company:charge()
    self.charging = true
end

--- Where it is headed, or nil.
function Company:destination()
    if getmetatable(self.goal) ~= Company then
        return self.goal
    end
    return self.goal.strength > 0 and self.goal.transform.position or nil
end

function Company:face(way, seconds)
    local turn = (math.deg(math.atan(way.x, way.z)) - self.yaw + 180) % 360 - 180
    self.yaw = self.yaw + turn * math.min(TURN_SPEED * seconds, 1)
    self.men.angles = Vector3.new(0, self.yaw, 0)
end

function Company:march(destination, seconds)
    local way, step = destination - self.transform.position, KINDS[self.kind].speed * seconds
    if way.length <= step then
        self.transform.position, self.goal = destination, nil
    else
        self.transform:Translate(way.normalized * step)
        self:face(way, seconds)
    end
end

function Company:suffer(loss)
    self.strength = math.max(self.strength - loss, 0)
    self.bar:SetSize(self.fullBar.x * self.strength, self.fullBar.y)
    for index = self:menLeft() + 1, self.men.childCount do
        self.men:GetChild(index).sceneObject.active = false
    end
end

function Company:strike(enemy, seconds)
    self:face(enemy.transform.position - self.transform.position, seconds)
    -- Even the last few men of a company do some harm.
    enemy:suffer(KINDS[self.kind].blows * (0.5 + self.strength / 2) * seconds)
end

--- Steps aside from a company that stands too close.
function Company:makeRoomFor(other, seconds)
    local away = self.transform.position - other.transform.position
    if away.length < REACH - 0.5 then
        self.transform:Translate(away.normalized * (KINDS[self.kind].speed * seconds / 2))
    end
end

--- One frame. `enemy` is the nearest one, or nil.
function Company:act(enemy, seconds)
    if self.charging then
        self.goal = enemy
    end
    local fights, destination = enemy and self:distanceTo(enemy) <= REACH, self:destination()
    if fights then
        self:strike(enemy, seconds)
    elseif destination then
        self:march(destination, seconds)
    end
    local bob = (fights or destination) and math.abs(math.sin(App.time * 9 + self.yaw)) * 0.3 or 0
    self.men.localPosition = Vector3.new(0, bob, 0)
end

return Company
