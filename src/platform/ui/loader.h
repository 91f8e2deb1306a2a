#pragma once

#include "platform/ui/picture.h"

namespace marchland::ui {

/// Shows the image at an address: "ui://<package>/<item>", or anything else that a derived class can load.
class Loader : public Picture {
public:
    const std::string& Url() const { return _url; }
    /// An empty address shows nothing. One in a package that names no image is an Error.
    void SetUrl(std::string url);

protected:
    /// Called for an address outside the packages. It answers, now or later, with one of the two calls below.
    virtual void LoadExternal();
    /// Called when the loader lets go of an external texture: for another address, or because it is destroyed.
    virtual void FreeExternal(Texture&) {}
    void ExternalLoadSucceeded(Texture& texture);
    void ExternalLoadFailed() { LetGo(); }

    void Teardown() override;

private:
    void LetGo();

    std::string _url;
    bool _isExternal = false;
};

}  // namespace marchland::ui
