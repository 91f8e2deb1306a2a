#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marchland::FunctionUtil {

/// Puts the first value in the place of "{1}", and so on. "{2=guest}" has a default for when there is no second value;
/// any other unknown placeholder, like a value that is none, becomes nothing. "\{" is a plain brace, and "{}" stays.
std::string ParseTemplate(std::string_view text, const std::vector<std::optional<std::string>>& values);

}  // namespace marchland::FunctionUtil
