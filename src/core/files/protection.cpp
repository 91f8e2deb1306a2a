#include "core/files/protection.h"

#include <algorithm>

#include <protection_keys.h>

#include "core/files/xxtea.h"

namespace marchland {
namespace {

constexpr std::string_view xxtea_sign = "velmarothquenzik";
constexpr std::string_view xxtea_key = MARCHLAND_CIPHER_KEY;
constexpr std::string_view key = MARCHLAND_XOR_KEY;
constexpr std::size_t kLen = key.size();
constexpr std::size_t XOR_SPAN = 20;

}  // namespace

std::string ToggleXorLayer(std::string bytes) {
    for (std::size_t i = 0; i < std::min(bytes.size(), XOR_SPAN); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % kLen]);
    }
    return bytes;
}

std::string AddCipherLayer(std::string_view bytes) {
    return std::string(xxtea_sign) + Xxtea::Encipher(bytes, xxtea_key);
}

std::string RemoveCipherLayer(std::string bytes) {
    if (!bytes.starts_with(xxtea_sign)) return bytes;
    return Xxtea::Decipher(std::string_view(bytes).substr(xxtea_sign.size()), xxtea_key);
}

}  // namespace marchland
