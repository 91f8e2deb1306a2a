#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// The bytes as one gzip stream.
std::string Gzip(std::string_view bytes);
/// The content of a gzip stream, or of several in a row; anything else behind them is passed over. A stream that is
/// damaged or ends early is an Error.
std::string Gunzip(std::string_view stream);

}  // namespace marchland
