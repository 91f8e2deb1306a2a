/*
 * Turns an address into the texture shown. Images in packages are found at once; other addresses
 * go to LoadExternal, which here just warns and fails. _isExternal marks a texture that must be
 * handed back through FreeExternal.
 */
#include "platform/ui/loader.h"

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/ui/packages.h"

namespace marchland::ui {

void Loader::SetUrl(std::string url) {
    if (url == _url) return;
    const bool isPackaged = url.starts_with(Packages::SCHEME);
    // Looked up before LetGo, so that an Error leaves the old address and image in place.
    Texture* packaged = isPackaged ? Service<Packages>().ImageAt(url) : nullptr;
    LetGo();
    _url = std::move(url);
    if (isPackaged) {
        SetTexture(packaged);
    } else if (!_url.empty()) {
        LoadExternal();
    }
}

void Loader::LoadExternal() {
    Console::Warning(fmt::format("the loader \"{}\" cannot load \"{}\", which is in no package", name, _url));
    ExternalLoadFailed();
}

void Loader::ExternalLoadSucceeded(Texture& texture) {
    // An answer may come after the loader's end; its texture is handed straight back.
    if (IsDestroyed()) return FreeExternal(texture);
    if (&texture != GetTexture()) LetGo();
    _isExternal = true;
    SetTexture(&texture);
}

void Loader::LetGo() {
    Texture* texture = GetTexture();
    // Taken off the picture before it is freed, so that a freed texture is never shown.
    SetTexture(nullptr);
    if (std::exchange(_isExternal, false) && texture) FreeExternal(*texture);
}

void Loader::Teardown() {
    Guarded([this] { LetGo(); });
    Picture::Teardown();
}

}  // namespace marchland::ui
