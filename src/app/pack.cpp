#include "app/pack.h"

#include <cstdlib>

#include <fmt/core.h>

#include "app/game_types.h"
#include "core/packer/packer.h"
#include "platform/scene/engine.h"

namespace marchland {

int Pack(const PackOptions& options) {
    const PackageFolder out(options.out, options.source);
    const Engine engine;
    RegisterGameTypes();

    const PackedContent content = PackContent(options.source);
    out.Replace(content.ToPackage());
    Console::Info(fmt::format("Packed {} bundles and {} other files into {}", content.bundles.size(),
                              content.looseFiles.size(), options.out));
    return EXIT_SUCCESS;
}

}  // namespace marchland
