-- A scene with a camera of its own, which the demo rig moves. Its id belongs to none of the four scene types, so
-- entering it switches all their cameras off.
local game = require("game")
local hud = require("hud")

local harbour = {id = 5001, title = "Harbour", localTitle = "港口"}

function harbour.enter()
    -- The UI is still stacked on the camera of the last scene, and would not be seen.
    CameraManager.Instance:setStageCameraStack(Camera.main)
    hud.button("Back to the city", function()
        game.go("city")
    end)
    hud.say("Drag to look around, pinch or scroll to come closer")
end

function harbour.leave() end

return harbour
