#pragma once

#include <string>
#include <string_view>

// The two layers that keep shipped files from casual reading. Their keys are settings of the build.
// Any thread may call these.
namespace marchland {

/// Puts the XOR layer on, or takes it off. It covers the first 20 bytes and adds none.
std::string ToggleXorLayer(std::string bytes);

/// A signature, then the bytes enciphered with XXTEA.
std::string AddCipherLayer(std::string_view bytes);
/// Bytes that do not begin with the signature stay as they are. An Error when what follows it is damaged.
std::string RemoveCipherLayer(std::string bytes);

}  // namespace marchland
