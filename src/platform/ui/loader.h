#pragma once

#include "platform/ui/widget.h"

namespace marchland {
class Texture;
}

namespace marchland::ui {

/// Shows the image at an address: "ui://<package>/<item>", or anything else that a derived class can load.
class Loader : public Widget {
public:
    const std::string& Url() const;
    void SetUrl(std::string url);
    /// What it shows, or none.
    Texture* GetTexture() const;

protected:
    /// Called for an address outside the packages. It answers, now or later, with one of the two calls below.
    virtual void LoadExternal();
    /// Called when the loader lets go of an external texture: for another address, or because it is destroyed.
    virtual void FreeExternal(Texture& texture);
    void ExternalLoadSucceeded(Texture& texture);
    void ExternalLoadFailed();
};

}  // namespace marchland::ui
