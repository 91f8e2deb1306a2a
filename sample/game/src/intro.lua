-- Shows the clip video/intro.avi over the whole game, until it ends or the player taps it away.
local intro = {}

local CLIP_WIDTH, CLIP_HEIGHT = 640, 360

-- As large as fits into the room, and in the middle of it.
local function fit(loader, room)
    local scale = math.min(room.x / CLIP_WIDTH, room.y / CLIP_HEIGHT)
    loader:SetSize(CLIP_WIDTH * scale, CLIP_HEIGHT * scale)
    loader.position = (room - loader.size) / 2
end

function intro.play()
    local player = SceneObject.new("Intro"):AddComponent("VideoPlayer")
    -- The curtain outlives a change of scene, so its player must too.
    player.sceneObject:KeepAcrossScenes()

    local curtain = Container.new()
    curtain.fillColor = Color.new(0, 0, 0)
    Stage.root:AddChild(curtain)
    curtain:FillScreen()

    local loader = Loader.new()
    loader.texture = player.texture
    curtain:AddChild(loader)
    fit(loader, curtain.size)

    local function close()
        curtain:Destroy()
        player:Stop()
        player.sceneObject:Destroy()
    end
    curtain:OnClick(close)
    player:OnFailed(close)
    FunctionUtil.PlayVideo("intro.avi", player, close)
end

return intro
