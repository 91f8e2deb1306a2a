#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace marchland
