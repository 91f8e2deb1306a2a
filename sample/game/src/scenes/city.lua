local hud = require("hud")
local intro = require("intro")

local city = {id = 1001, title = "City"}

function city.enter()
    CameraManager.Instance:getCamera(SceneType.CITY).transform.position = Vector3.new(0, 100, -102)
    hud.button("Watch the intro", intro.play)
end

function city.leave() end

return city
