#pragma once

#include "support/process.h"

namespace marchland {

/// Zips the folder "assets" of `folder` with the system's tool, as an Android package holds it, and returns the
/// archive.
inline std::string ZipAssets(const TempFolder& folder) {
    OutputOf({{"zip", "-qr", "game.apk", "assets"}, {}, folder.Path()});
    return folder / "game.apk";
}

}  // namespace marchland
