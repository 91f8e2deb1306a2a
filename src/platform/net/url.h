#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// Writes each byte that `needsEscape` picks as "%XX".
std::string PercentEncode(std::string_view text, bool (*needsEscape)(unsigned char byte));

/// The address up to the end of its host and port: "https://example.com:8443".
std::string_view OriginOf(std::string_view url);

/// The address with the bytes escaped that may not stand in a request line. Escapes already in it stay as they are.
std::string EscapeUrl(std::string_view url);

}  // namespace marchland
