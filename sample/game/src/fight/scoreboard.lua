-- A dialog over a blurred picture of the screen. The game stands still while it is open.
local scoreboard = {}

local dialog, screenshot

local function show(teams, picture)
    scoreboard.close()
    dialog, screenshot = Packages.Create("Main", "Scoreboard"), picture
    dialog:GetChild("backdrop").texture = screenshot
    for _, team in ipairs(teams) do
        local column = dialog:GetChild(team.name)
        column:GetChild("wins").text = tostring(team.wins)
        column:GetChild("blows").text = team.blows .. " blows"
    end
    dialog:GetChild("resume"):OnClick(scoreboard.close)
    Stage.root:AddChild(dialog)
    App.timeScale = 0
end

function scoreboard.open(teams)
    local blur = SceneObject.Find("Blur"):GetComponent("ScreenBlurEffect")
    blur:EnableBlurRenderCapture(BlurType.ScreenShot, nil, function(picture)
        show(teams, picture)
    end)
end

function scoreboard.close()
    if dialog then
        dialog:Destroy()
        -- The picture is on loan from the pool of temporary targets.
        screenshot:GiveBack()
        dialog, screenshot = nil, nil
        App.timeScale = 1
    end
end

return scoreboard
