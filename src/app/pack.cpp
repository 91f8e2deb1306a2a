/*
 * Packs a content source into a package folder, either whole or as a small package beside a
 * content server's folder. The folders are checked before the costly packing starts.
 */
#include "app/pack.h"

#include <cstdlib>

#include <fmt/core.h>

#include "app/game_types.h"
#include "core/packer/small_release.h"
#include "platform/scene/engine.h"

namespace marchland {

int Pack(const PackOptions& options) {
    const PackageFolder out(options.out, options.source);
    if (options.server) {
        RequireApart(*options.server, options.source);
        RequireApart(*options.server, options.out);
    }
    // Must exist before the types are registered, and live until the packing is done.
    const Engine engine;
    RegisterGameTypes();

    const PackedContent content = PackContent(options.source);
    if (options.server) {
        const SmallRelease release(content, options.shipped);
        // The package is built before anything is published, and the output is replaced last, so a
        // failure in either step leaves the old package standing.
        const PackageFiles package = release.ToPackage();
        release.PublishTo(*options.server);
        out.Replace(package);
    } else {
        out.Replace(content.ToPackage());
    }
    Console::Info(fmt::format("Packed {} bundles and {} other files into {}{}", content.bundles.size(),
                              content.looseFiles.size(), options.out, options.server ? " and " + *options.server : ""));
    return EXIT_SUCCESS;
}

}  // namespace marchland
