/*
 * Formats and throws for Fail(), whose template only packs the arguments.
 */
#include "platform/base/error.h"

namespace marchland {

void FailWith(fmt::string_view format, fmt::format_args arguments) { throw Error(fmt::vformat(format, arguments)); }

}  // namespace marchland
