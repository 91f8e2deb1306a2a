#pragma once

#include <string>

namespace marchland {

/// A path under the checkout.
std::string SourcePath(const std::string& relative);
/// A path under the build folder: "bin/marchland", "sample/package".
std::string BuildPath(const std::string& relative);

}  // namespace marchland
