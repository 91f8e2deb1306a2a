-- A scene with a camera of its own, which the demo rig moves. Its id belongs to none of the four scene types, so
-- entering it switches all their cameras off.
local game = require("game")
local hud = require("hud")

local files = FileUtil.Instance

local harbour = {id = 5001, title = "Harbour", localTitle = "港口"}

local letters -- The letters' texts, once the mail bag is open.
local nextLetter = 1

-- The boat's mail bag is a zip archive of the installed package. Its letters are unpacked into the update folder, and
-- its index.txt names them, a line each. Calls `done` with the letters' texts, or with nil when the bag cannot be had.
local function openMailBag(done)
    local bag = files:GetFullPath("mail/bag.zip")
    if bag == "" then
        hud.say("No mail came with this boat")
        return done(nil)
    end
    local folder = files:GetWritablePath() .. "mail/"
    -- Inside the package of a phone the bag is no file of its own, so it is copied out first.
    if bag:sub(1, 3) == "jar" then
        local copy = files:GetWritablePath() .. "mail.zip"
        files:CreateDirectory(files:GetWritablePath())
        files:DeleteFile(copy)
        files:AppendAllText(copy, files:GetBytesByFullPath(bag, true) or "")
        bag = copy
    end
    FunctionUtil.UnZipFile(bag, folder, function(result)
        if result ~= "success" then
            hud.say("The mail bag could not be opened: " .. result)
            return done(nil)
        end
        local texts = {}
        for name in files:ReadAllText(folder .. "index.txt"):gmatch("[^\n]+") do
            texts[#texts + 1] = files:ReadAllText(folder .. name)
        end
        done(texts)
    end)
end

-- The next letter, after the last one the first again.
local function readLetter()
    local text = letters[nextLetter]
    hud.say(("Letter %d of %d: %s"):format(nextLetter, #letters, (text:gsub("\n", " "))))
    nextLetter = nextLetter % #letters + 1
end

function harbour.enter()
    -- The UI is still stacked on the camera of the last scene, and would not be seen.
    CameraManager.Instance:setStageCameraStack(Camera.main)
    hud.button("Back to the city", function()
        game.go("city")
    end)
    hud.button("Read the mail", function()
        if letters then
            return readLetter()
        end
        openMailBag(function(texts)
            letters = texts
            if letters and #letters > 0 then
                readLetter()
            end
        end)
    end)
    hud.say("Drag to look around, pinch or scroll to come closer")
end

function harbour.leave() end

return harbour
