/*
 * Percent-encodes text byte by byte, with the caller's test deciding which bytes change;
 * EscapeUrl() uses it twice, with a milder test up to the end of the host.
 */
#include "platform/net/url.h"

#include <fmt/core.h>

namespace marchland {

std::string PercentEncode(std::string_view text, bool (*needsEscape)(unsigned char byte)) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char character : text) {
        // Unsigned, or a byte above 0x7F could be negative and upset the tests and the two-digit
        // format.
        if (const auto byte = static_cast<unsigned char>(character); needsEscape(byte)) {
            encoded += fmt::format("%{:02X}", byte);
        } else {
            encoded += character;
        }
    }
    return encoded;
}

std::string_view OriginOf(std::string_view url) {
    constexpr std::string_view AFTER_SCHEME = "://";
    const std::size_t scheme = url.find(AFTER_SCHEME);
    const std::size_t host = scheme == std::string_view::npos ? 0 : scheme + AFTER_SCHEME.size();
    return url.substr(0, url.find_first_of("/?#", host));
}

std::string EscapeUrl(std::string_view url) {
    // A host name beyond ASCII has an encoding of its own, which the resolver applies.
    const std::string_view origin = OriginOf(url);
    // "%" passes both tests unescaped, so "/a b%20c" becomes "/a%20b%20c".
    return PercentEncode(origin, [](unsigned char byte) { return byte <= ' '; }) +
           PercentEncode(url.substr(origin.size()), [](unsigned char byte) { return byte <= ' ' || byte > '~'; });
}

}  // namespace marchland
