#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// A path under the checkout.
std::string SourcePath(const std::string& relative);
/// A path under the build folder: "bin/marchland", "sample/package".
std::string BuildPath(const std::string& relative);
/// The command that runs the programs of a cross build; else empty.
std::string_view Emulator();

}  // namespace marchland
