/*
 * Turns readable text into a zip archive, so that changed inputs still reach the code behind the
 * checksums.
 */
#include "fuzz/entries.h"

#include "platform/base/zip.h"

namespace marchland::fuzz {
namespace {

/// Takes all before the separator, and the separator, off the text.
std::string TakeUntil(std::string_view& text, std::string_view separator) {
    const std::size_t end = text.find(separator);
    const std::string taken(text.substr(0, end));
    text.remove_prefix(end == text.npos ? text.size() : end + separator.size());
    return taken;
}

}  // namespace

std::string ArchiveOf(std::string_view input) {
    if (input.starts_with("PK")) return std::string(input);
    std::vector<ZipItem> entries;
    for (TakeUntil(input, "=== "); !input.empty();) {
        // Braces evaluate from left to right, so the name is taken before the content. "===
        // a/b.txt\nc" gives one entry, a/b.txt, holding "c".
        entries.push_back({TakeUntil(input, "\n"), TakeUntil(input, "\n=== ")});
    }
    return WriteZip(entries);
}

}  // namespace marchland::fuzz
