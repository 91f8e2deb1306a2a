-- The first script. It says where files are found, and starts the game once bundles can be asked for.
local files = FileUtil.Instance
local updates, installed = files:GetWritablePath(), files:GetNativePath() .. "/"

-- Updated files come first, so that they hide those of the installed package. `require` needs these roots too.
files:SetSearchPath({updates .. "src/", updates .. "res/", installed .. "src/", installed .. "res/"})

-- Where a small package gets the bundles that it lacks; docs/content.md shows how to make and serve one.
GlobalVars.SMALL_CNDURL = os.getenv("SAMPLE_CONTENT_SERVER") or "http://127.0.0.1:8000/"

-- `print_debug` and the framework's progress lines speak only with this on.
GlobalVars.DEBUG = os.getenv("SAMPLE_DEBUG") ~= nil

local game = require("game")
local hud = require("hud")

-- Hears every error with its traceback, after the console has shown it. A released game would send it to its server.
function __G__TRACKBACK__(text)
    hud.say("<color=#FF8A7A>" .. text:match("[^\n]*") .. "</color>")
    game.heard(text)
end

-- The host's events are JSON texts. A game with many of them would decode these.
SDKApi.Instance:RegSDKCallback(function(event)
    local name = event:match('"event"%s*:%s*"(.-)"')
    if name == "OnLowMemory" then
        collectgarbage()
    end
    print_debug("The host says", name)
end)

ABManager.Instance:Init(game.start)
