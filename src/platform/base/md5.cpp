/*
 * Hashes the bytes in one call to OpenSSL and writes each digest byte as two digits, failing where
 * the call is refused.
 */
#include "platform/base/md5.h"

#include <array>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "platform/base/error.h"

namespace marchland {

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        Fail("this system offers no MD5");
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace marchland
