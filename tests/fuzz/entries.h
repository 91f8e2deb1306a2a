#pragma once

#include <string>
#include <string_view>

namespace marchland::fuzz {

/// The zip archive that an input stands for. Checksums would stop nearly every mutation of a real archive, so inputs
/// are mostly text, in which a line "=== NAME" begins an entry. One that begins with "PK" is taken as it is.
std::string ArchiveOf(std::string_view input);

}  // namespace marchland::fuzz
