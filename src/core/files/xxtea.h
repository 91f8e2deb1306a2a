#pragma once

#include <string>
#include <string_view>

// The XXTEA block cipher over little-endian words. The plaintext is padded with zeros to whole words and followed by
// its length as one more. Only the first 16 bytes of a key count, and a shorter one is padded with zeros.
namespace marchland::Xxtea {

std::string Encipher(std::string_view plaintext, std::string_view key);
/// An Error when the length that comes out cannot be true: the bytes are damaged, or were made with another key.
std::string Decipher(std::string_view ciphertext, std::string_view key);

}  // namespace marchland::Xxtea
