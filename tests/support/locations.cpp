/*
 * Joins relative paths to folders that are fixed at compile time as string literals.
 */
#include "support/locations.h"

namespace marchland {

std::string SourcePath(const std::string& relative) { return SOURCE_FOLDER "/" + relative; }
std::string BuildPath(const std::string& relative) { return BUILD_FOLDER "/" + relative; }
std::string_view Emulator() { return EMULATOR; }

}  // namespace marchland
