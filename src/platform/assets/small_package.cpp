/*
 * Puts a bundle's hash into its file name.
 */
#include "platform/assets/small_package.h"

#include <fmt/core.h>

#include "platform/base/text.h"

namespace marchland {

std::string HashedFileName(std::string_view bundle, std::string_view hash) {
    // Holding no ".ab", this name would pass the replacement below unchanged.
    if (bundle == "common/shaders") return fmt::format("{}_{}", bundle, hash);
    return ReplaceAll(bundle, ".ab", fmt::format("_{}.ab", hash));
}

}  // namespace marchland
