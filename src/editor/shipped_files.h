#pragma once

#include <optional>
#include <string_view>

namespace marchland {

/// A file of resources/editor, which is compiled into the program; none when there is no such file.
std::optional<std::string_view> EditorFile(std::string_view path);

}  // namespace marchland
