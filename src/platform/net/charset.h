#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// Bytes in a character set, named in lower case, as valid UTF-8. What is not valid in that set reads as U+FFFD.
/// An empty or unknown name means UTF-8.
std::string DecodeCharset(std::string_view bytes, const std::string& charset);

}  // namespace marchland
