#pragma once

#include <string_view>

#include "platform/graphics/image.h"

namespace marchland {

/// A PNG or JPEG that came from outside the bundles. Bytes that are neither give one transparent pixel and a console
/// warning that names `source`. Any thread may call it.
Image DecodeOrBlank(std::string_view bytes, std::string_view source);

}  // namespace marchland
