-- The first script. It says where files are found, and starts the game once bundles can be asked for.
local files = FileUtil.Instance
local updates, installed = files:GetWritablePath(), files:GetNativePath() .. "/"

-- Updated files come first, so that they hide those of the installed package. `require` needs these roots too.
files:SetSearchPath({updates .. "src/", updates .. "res/", installed .. "src/", installed .. "res/"})

-- Where a small package gets the bundles that it lacks; docs/content.md shows how to make and serve one.
GlobalVars.SMALL_CNDURL = os.getenv("SAMPLE_CONTENT_SERVER") or "http://127.0.0.1:8000/"

local game = require("game")

ABManager.Instance:Init(game.start)
