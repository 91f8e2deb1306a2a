#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Patterns of paths, in which "*" stands for any text without a "/", and "**" for any text.
namespace marchland {

/// What each wildcard stood for, the earlier ones taking as little as they can. None when the path does not fit.
std::optional<std::vector<std::string_view>> MatchPath(std::string_view pattern, std::string_view path);

/// Puts the first capture in the place of "{1}", and so on up to 9. Any other "{" is an Error.
std::string FillInCaptures(std::string_view text, const std::vector<std::string_view>& captures);

}  // namespace marchland
