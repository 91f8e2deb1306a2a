#pragma once

#include <string>

#include "platform/ui/loader.h"

namespace marchland {

class Texture2D;

/// The game's loader widget. It looks for an image from outside the UI packages over the search roots.
class GameLoader final : public ui::Loader {
public:
    /// Makes every loader that a package builds from now on a GameLoader.
    static void Install();

    /// Put before the loader's address to form the short path.
    std::string prePath = "logintexture/";
    /// The texture is destroyed when the loader lets go of it. Otherwise it lives for as long as anyone holds it.
    bool autoFree = false;
    /// The image is read and decoded at once, not over the next frames.
    bool sync = false;

private:
    void LoadExternal() override;
    void FreeExternal(Texture& texture) override;

    void LoadAtOnce(const std::string& path);
    void LoadInBackground(const std::string& path);
    void LoadTextureComplete(Texture2D* texture);

    /// Counts the loads, so that an image which a later load has overtaken is known.
    int _latestLoad = 0;
};

}  // namespace marchland
