#pragma once

#include <string>
#include <string_view>

#include "platform/base/gzip.h"
#include "platform/base/md5.h"

// FunctionUtil is the scripts' library of small functions. Each header of this folder holds one subject of it.
namespace marchland::FunctionUtil {

/// 32 lower-case hexadecimal digits.
inline std::string GetMd5(std::string_view text) { return Md5Hex(text); }
/// One gzip stream.
inline std::string Compress(std::string_view bytes) { return Gzip(bytes); }
/// An Error when the gzip stream is damaged or ends early.
inline std::string Decompress(std::string_view bytes) { return Gunzip(bytes); }

}  // namespace marchland::FunctionUtil
