#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/within.h"

// What the editor's files have in common.
namespace marchland::editor {

/// Only the Windows platforms have a config folder, so whatever is written has their line ends.
inline constexpr std::string_view LINE_END = "\r\n";

/// Where the editor keeps its files, ending in "/"; none on a platform that has no such place. It may not exist yet.
std::optional<std::string> ConfigFolder();

/// The JSON object in a file's bytes. A blank file and null count as an empty one; anything else is an Error.
Json ParseObject(std::string_view bytes);

/// What `parse` makes of a file's bytes; none when there is no such file. Its Errors come to name the file.
template <class Parse>
auto ReadIfPresent(const std::string& path, Parse parse) -> std::optional<decltype(parse(path))> {
    if (!IsFile(path)) return std::nullopt;
    const std::string bytes = ReadFile(path);
    return Within(fmt::format("\"{}\" cannot be used", path), [&] { return parse(bytes); });
}

}  // namespace marchland::editor
