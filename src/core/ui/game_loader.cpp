#include "core/ui/game_loader.h"

#include "core/files/file_util.h"
#include "core/http/external_image.h"
#include "core/http/web_request.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/device/host_activity.h"
#include "platform/graphics/texture.h"
#include "platform/ui/packages.h"

namespace marchland {
namespace {

void LogIfDebugging(const std::string& text) {
    if (GlobalVars::Instance().DEBUG) GameLogger::Log(text);
}

}  // namespace

void GameLoader::Install() {
    Service<ui::Packages>().makeLoader = [] { return Make<GameLoader>(); };
}

void GameLoader::LoadExternal() {
    ++_latestLoad;
    const std::string path = FileUtil::Instance().GetTexturePath(Url(), prePath);
    if (path.empty()) {
        GameLogger::LogError("Can not find " + Url() + "-----" + path);
        ExternalLoadFailed();
    } else if (sync) {
        LoadAtOnce(path);
    } else {
        LoadInBackground(path);
    }
}

void GameLoader::FreeExternal(Texture& texture) {
    if (!autoFree) return;
    LogIfDebugging("FreeExternal Dispose: " + Url());
    texture.Destroy();
}

void GameLoader::LoadAtOnce(const std::string& path) {
    if (const auto bytes = FileUtil::Instance().GetBytesByFullPath(path, /*noEncrypt=*/true)) {
        ExternalLoadSucceeded(*Make<Texture2D>(DecodeOrBlank(*bytes, path)));
    } else {
        GameLogger::LogError("url error in CustomLoad:" + path);
    }
}

void GameLoader::LoadInBackground(const std::string& path) {
    const auto arrived = [loader = Handle<GameLoader>(this), load = _latestLoad, url = Url()](Texture2D* texture) {
        if (loader && loader->_latestLoad == load && loader->Url() == url) {
            loader->LoadTextureComplete(texture);
        } else if (texture) {
            texture->Destroy();
        }
    };
    CWebRequest::RequireInstance().GetLoadedTexture(IsPackagePath(path) ? path : "file://" + path, arrived);
}

void GameLoader::LoadTextureComplete(Texture2D* texture) {
    if (!texture) {
        LogIfDebugging("LoadExternal texture failed!!!, url = " + Url());
        ExternalLoadFailed();
        return;
    }
    texture->name = Url();
    LogIfDebugging("LoadExternal texture Success, url = " + Url());
    ExternalLoadSucceeded(*texture);
}

}  // namespace marchland
