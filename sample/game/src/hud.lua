-- What is on the screen in every scene: a bar to travel by, a card with the scene's own buttons, and a line of news.
-- Its look is the package "Main", in ui/main/Main_fui.bytes.
local PACKAGE = "Main"
local NEWS_SECONDS = 5
local NARROW = 1024 -- Below this width the bar leaves no room beside it.

local hud = {PACKAGE = PACKAGE}

local view -- The item "Hud", once the package is there.
local sceneNames = {}
local newsTimer

local function addStatsToggle()
    local object = SceneObject.new("Stats")
    object:KeepAcrossScenes()
    object.active = false
    object:AddComponent("RuntimeStats")

    local toggle = view:GetChild("stats")
    toggle:OnClick(function()
        object.active = toggle.selected
    end)
end

-- These two pictures are loose files under logintexture/, which a download can replace without a new UI package.
local function showArms()
    local crest = view:GetChild("crest")
    crest.sync = true -- There from the first frame; the banner follows when it has been decoded.
    crest.url = "crest.png"
    view:GetChild("banner").url = "banner.png"
end

local function keepCardsApart()
    local lord, purse, lastSize = view:GetChild("lord"), view:GetChild("purse"), nil
    Timers.EveryFrame(function()
        local size = view.size
        if size == lastSize then
            return
        elseif size.x < NARROW then
            lord:SetPosition(16, 86)
            purse:SetPosition(16 + purse.size.x, 164)
        else
            lord:SetPosition(16, size.y - 16)
            purse:SetPosition(size.x - 16, size.y - 16)
        end
        lastSize = size
    end)
end

local function addAction(item, title)
    local action = Packages.Create(PACKAGE, item)
    action.title = title
    local actions = view:GetChild("actions")
    actions:AddChild(action)
    actions.visible = true
    return action
end

--- Shows the HUD and then calls `onReady`. The bar's button of each of the scenes' names calls `go` with that name.
function hud.start(scenes, go, onReady)
    FunctionUtil.AddPackage(PACKAGE, "ui/main/", function()
        view = Packages.Create(PACKAGE, "Hud")
        Stage.root:AddChild(view)
        sceneNames = scenes
        for _, name in ipairs(scenes) do
            view:GetChild(name):OnClick(function()
                go(name)
            end)
        end
        addStatsToggle()
        showArms()
        keepCardsApart()
        onReady()
    end)
end

--- Marks the scene that the game is in. One that has no button on the bar brings its own `localTitle`.
function hud.showScene(name, scene)
    for _, each in ipairs(sceneNames) do
        view:GetChild(each).selected = each == name
    end
    local localTitle = scene.localTitle or view:GetChild(name).title
    view:GetChild("sceneTitle").text = localTitle .. "  <color=#9FB0C8>" .. scene.title .. "</color>"
    view:GetChild("card").visible = true
end

function hud.showPurse(gold, companies)
    view:GetChild("gold").text = tostring(gold)
    view:GetChild("companies").text = tostring(companies)
end

--- Shows a box whose child "line" is a label, just large enough for the text.
function hud.fitText(box, text)
    local line = box:GetChild("line")
    line.text = text
    box.size = line.textSize
    box.visible = true
end

--- Adds a button to the scene's card.
function hud.button(title, onClick)
    addAction("Action", title):OnClick(function()
        onClick()
    end)
end

--- Adds a switch to the scene's card. `onChange` hears whether it is now on.
function hud.toggle(title, on, onChange)
    local switch = addAction("Switch", title)
    switch.selected = on
    switch:OnClick(function()
        onChange(switch.selected)
    end)
end

local function hideNews()
    if newsTimer then
        newsTimer:Stop()
    end
    local news = view:GetChild("news")
    news:GetTransition("vanish"):Stop()
    news.visible = false
end

--- Shows a line of text for a few seconds, in place of the last. Before the HUD is there it is only logged.
function hud.say(text)
    print_debug(text)
    if not view then
        return
    end
    hideNews()
    local news = view:GetChild("news")
    hud.fitText(news, text)
    news:GetTransition("appear"):Play()
    newsTimer = Timers.After(NEWS_SECONDS, function()
        news:GetTransition("vanish"):Play()
    end)
end

--- Takes away all that the scene added.
function hud.clear()
    local actions = view:GetChild("actions")
    actions:DestroyChildren()
    actions.visible = false
    hideNews()
end

return hud
