/*
 * Makes a uniquely named folder in the system's temporary directory and deletes it, with all that
 * it then holds, on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/error.h"

namespace marchland {

TempFolder::TempFolder() : _path(std::filesystem::temp_directory_path() / "marchland-XXXXXX") {
    // mkdtemp overwrites the six X's in place, so `_path` holds the real name from here on.
    if (!mkdtemp(_path.data())) Fail("cannot make the folder {}", _path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TempFolder::Write(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path path = *this / relative;
    std::filesystem::create_directories(path.parent_path());
    if (!(std::ofstream(path, std::ios::binary) << bytes)) Fail("cannot write {}", path.string());
    return path;
}

}  // namespace marchland
