-- Stars that fly in an arc and draw a trail. They come from the object pool, and go back to it by themselves.
local sparks = {}

local BUNDLE, TEMPLATE = "objs/effects/spark.ab", "Spark.template"
local TRAIL_SECONDS = 0.4 -- A spark outlives its flight by this, for its trail to fade.
local SPIN = 540 -- Degrees a second.

local pool = ObjectPoolManager.GetInstance()
local flights = {}

local function place(flight)
    local share = math.min(flight.age / flight.seconds, 1)
    local point = flight.from + (flight.to - flight.from) * share
    flight.object:SetPosition(point.x, point.y + flight.arc * 4 * share * (1 - share), point.z)
    flight.object:SetRotation(0, 0, SPIN * flight.age)
    flight.object:SetScale(share < 1 and flight.size or 0)
end

--- A flight has `from`, `to`, the height of its `arc`, `seconds`, `size`, the trail's `color`, and may have `onLand`.
function sparks.throw(flight)
    pool:GetObjFromPool(BUNDLE, TEMPLATE, flight.seconds + TRAIL_SECONDS, function(object)
        local trail, color = object:GetComponent("TrailRenderer"), flight.color
        trail.widthMultiplier = flight.size
        trail.startColor, trail.endColor = color, Color.new(1, 1, 1, 0.3)
        flight.object, flight.age = object, 0
        place(flight)
        table.insert(flights, flight)
    end)
end

--- Small stars that scatter from a point, up to that far.
function sparks.burst(point, count, reach, color)
    local turn = math.random() * 2 * math.pi
    for i = 1, count do
        local angle = turn + 2 * math.pi * i / count
        local to = Vector3.new(point.x + math.sin(angle) * reach, 0.2, point.z + math.cos(angle) * reach)
        sparks.throw({from = point, to = to, arc = 0.5 + reach / 3, seconds = 0.5, size = 0.42, color = color})
    end
end

function sparks.update(seconds)
    for i = #flights, 1, -1 do
        local flight = flights[i]
        flight.age = flight.age + seconds
        place(flight)
        if flight.age >= flight.seconds then
            table.remove(flights, i)
            if flight.onLand then
                flight.onLand()
            end
        end
    end
end

--- Pooled objects outlive their scene, so a scene that is left must call this.
function sparks.clear()
    flights = {}
    pool:ClearAll(TEMPLATE)
end

return sparks
