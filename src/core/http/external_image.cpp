#include "core/http/external_image.h"

#include "platform/base/console.h"
#include "platform/base/error.h"

namespace marchland {

Image DecodeOrBlank(std::string_view bytes, std::string_view source) {
    try {
        return Image::Decode(bytes);
    } catch (const Error& failure) {
        Console::Warning(fmt::format("\"{}\" is shown blank: {}", source, failure.what()));
        return {1, 1};
    }
}

}  // namespace marchland
