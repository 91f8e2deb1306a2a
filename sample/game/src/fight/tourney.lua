-- The rules of the tourney. Two teams line up and fight until one is on its back; the winners cheer, everybody gets
-- up, and it all begins again.
local Figure = require("fight.figure")
local sparks = require("fight.sparks")

local tourney = {}

local HEALTH = 4
local SWORD_REACH, ELBOW_ROOM, COMET_RADIUS = 1.9, 1.5, 3
local DUEL_SPACING = 5.5
local CHEER_SECONDS, RISE_SECONDS, READY_SECONDS = 3.5, 0.8, 1
local GOLD = Color.new(1, 0.6, 0.1)

local fighters, crowd, onWin
local phase, phaseAge -- One of the functions below, which runs each frame, and the seconds since it began.
local pace

local function begin(newPhase)
    phase, phaseAge = newPhase, 0
end

local function hurt(fighter, damage)
    if fighter.health <= 0 or pace == 0 then
        return
    end
    fighter.health = fighter.health - damage
    fighter:flinch()
    if fighter.health <= 0 then
        fighter:play(Figure.FALL)
        sparks.burst(Vector3.new(fighter.x, 1.8, fighter.z), 4, 1.5, GOLD)
    end
end

local function castSpell(wizard, foe)
    local target = Vector3.new(foe.x, 1, foe.z)
    local distance = wizard:distanceTo(target)
    sparks.throw({
        from = Vector3.new(wizard.x, 1.4, wizard.z) + wizard.object.transform.forward * 1.4,
        to = target,
        arc = distance / 4,
        seconds = (0.3 + distance / 20) / pace,
        size = 0.9,
        color = wizard.team.color,
        onLand = function()
            if foe:distanceTo(target) < SWORD_REACH then
                hurt(foe, 1)
            end
        end,
    })
end

local function onHit(fighter)
    fighter.team.blows = fighter.team.blows + 1
    if fighter.isWizard then
        castSpell(fighter, fighter.foe)
    else
        hurt(fighter.foe, math.random(2) / 2)
    end
end

local function nearestFoe(fighter)
    local nearest, distance = nil, math.huge
    for _, other in ipairs(fighters) do
        if other.team ~= fighter.team and other.health > 0 and fighter:distanceTo(other) < distance then
            nearest, distance = other, fighter:distanceTo(other)
        end
    end
    return nearest
end

local function makeRoom(fighter, seconds)
    for _, other in ipairs(fighters) do
        if other ~= fighter and other.health > 0 and fighter:distanceTo(other) < ELBOW_ROOM then
            fighter:shift(other, -1.5 * seconds)
        end
    end
end

local function attack(fighter, foe)
    fighter.foe, fighter.wait = foe, math.random() * 0.6 + (fighter.isWizard and 1.2 or 0.1)
    fighter:face(foe)
    fighter:play(Figure.ATTACK)
end

-- A knight first duels with the one opposite, at a post of their own, and then goes for whoever is nearest.
local function engage(fighter, seconds)
    local duelling = not fighter.isWizard and fighter.rival.health > 0
    local foe = duelling and fighter.rival or nearestFoe(fighter)
    fighter.wait = fighter.wait - seconds
    if not foe or fighter.wait > 0 then
        fighter:play(Figure.IDLE)
    elseif fighter.isWizard or fighter:distanceTo(foe) < SWORD_REACH then
        attack(fighter, foe)
    elseif not duelling then
        fighter:walkTo(foe, seconds)
        makeRoom(fighter, seconds)
    elseif fighter:distanceTo(fighter.post) > 0.01 then
        fighter:walkTo(fighter.post, seconds)
    else
        fighter:play(Figure.IDLE)
    end
end

local fight, celebrate, muster

function fight(seconds)
    local standing, contested = nil, false
    for _, fighter in ipairs(fighters) do
        if fighter.health > 0 then
            contested = contested or (standing ~= nil and standing ~= fighter.team)
            standing = fighter.team
            if fighter.action ~= Figure.ATTACK then
                engage(fighter, seconds)
            end
        end
    end
    if not contested then
        if standing then
            standing.wins = standing.wins + 1
        end
        onWin(standing)
        begin(celebrate)
    end
end

function celebrate()
    local over = phaseAge > CHEER_SECONDS
    for i, fighter in ipairs(fighters) do
        if over then
            fighter:play(fighter.health > 0 and Figure.IDLE or Figure.RISE)
            fighter.health = HEALTH
        elseif fighter.health > 0 and phaseAge > i % 5 / 8 then
            fighter:face({x = fighter.x, z = fighter.z - 1})
            fighter:play(Figure.CHEER)
        end
    end
    if over then
        begin(muster)
    end
end

function muster(seconds)
    local ready = true
    for _, fighter in ipairs(fighters) do
        fighter.wait = math.random() * 0.6
        if fighter.health <= 0 then
            -- A comet has hit it. It sits this bout out.
        elseif phaseAge < RISE_SECONDS then
            ready = false
        elseif fighter:distanceTo(fighter.home) > 0.01 then
            fighter:walkTo(fighter.home, seconds)
            ready = false
        else
            fighter:face({x = 0, z = fighter.z})
            fighter:play(Figure.IDLE)
        end
    end
    if ready then
        begin(function()
            if phaseAge > READY_SECONDS then
                begin(fight)
            end
        end)
    end
end

local function stirCrowd(seconds)
    for _, onlooker in ipairs(crowd) do
        if math.random() < seconds * (phase == celebrate and 4 or 0.7) then
            onlooker:play((phase == celebrate or math.random() < 0.3) and Figure.CHEER or Figure.IDLE)
        end
    end
end

local function figuresUnder(name)
    local group, figures = SceneObject.Find(name).transform, {}
    for i = 1, group.childCount do
        figures[i] = Figure.new(group:GetChild(i).sceneObject, onHit)
    end
    return figures
end

local function enlist(fighter, team, rival, postX)
    fighter.team, fighter.rival, fighter.health = team, rival, HEALTH
    fighter.home, fighter.post = {x = fighter.x, z = fighter.z}, {x = postX, z = fighter.z}
    fighter.isWizard = fighter.object.name == "Wizard"
    table.insert(fighters, fighter)
end

--- Takes the scene's figures. `onBoutWon` hears the winning team of each bout, or nil when nobody is left standing.
function tourney.start(onBoutWon)
    tourney.teams = {
        {name = "Blue", color = Color.new(0.2, 0.55, 1), wins = 0, blows = 0},
        {name = "Red", color = Color.new(1, 0.25, 0.2), wins = 0, blows = 0},
    }
    fighters, crowd, onWin, pace = {}, figuresUnder("Crowd"), onBoutWon, 1
    local blues, reds = figuresUnder("Blue"), figuresUnder("Red")
    for i = 1, #blues do
        -- Neighbours meet far apart, so that each duel can be seen.
        local meetingX = (i % 3 - 1) * DUEL_SPACING
        enlist(blues[i], tourney.teams[1], reds[i], meetingX - SWORD_REACH * 0.47)
        enlist(reds[i], tourney.teams[2], blues[i], meetingX + SWORD_REACH * 0.47)
    end
    begin(muster)
    phaseAge = RISE_SECONDS
end

function tourney.update(seconds)
    for _, fighter in ipairs(fighters) do
        fighter:fadeFlash(seconds)
    end
    if seconds * pace > 0 then
        phaseAge = phaseAge + seconds * pace
        phase(seconds * pace)
        stirCrowd(seconds * pace)
    end
end

--- 1 is the usual pace, and 0 freezes everybody.
function tourney.setPace(newPace)
    pace = newPace
    for _, figures in ipairs({fighters, crowd}) do
        for _, figure in ipairs(figures) do
            figure:setPace(pace)
        end
    end
end

--- Knocks over whoever stands near that point of the ground.
function tourney.dropComet(point)
    local function onLand()
        sparks.burst(point, 10, COMET_RADIUS, GOLD)
        for _, fighter in ipairs(fighters) do
            if fighter:distanceTo(point) < COMET_RADIUS then
                fighter:face(point)
                hurt(fighter, HEALTH)
            end
        end
    end
    local from = point + Vector3.new(-9, 15, 4)
    sparks.throw({from = from, to = point, arc = 2, seconds = 0.7, size = 2.2, color = GOLD, onLand = onLand})
end

return tourney
