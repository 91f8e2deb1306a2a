/*
 * Reads the header lines of an answer, one at a time, into a handful of fields. Each status line
 * wipes what came before, so after a redirect the fields describe the latest answer alone. Lengths
 * and ranges that cannot be read become empty rather than an error. Validator() and Version() then
 * choose between the two marks of a file's version.
 */
#include "platform/net/http_head.h"

#include <limits>

#include "platform/base/text.h"

namespace marchland {
namespace {

/// Half the range, so that an offset and a length can be added without a check.
constexpr std::int64_t MAX_LENGTH = std::numeric_limits<std::int64_t>::max() / 2;

std::optional<std::int64_t> ParseLength(std::string_view text) {
    const auto length = ParseInt64(text);
    return length && *length >= 0 && *length <= MAX_LENGTH ? length : std::nullopt;
}

/// "bytes 100-149/150"
std::optional<ContentRange> ParseContentRange(std::string_view value) {
    constexpr std::string_view UNIT = "bytes ";
    if (!value.starts_with(UNIT)) return std::nullopt;
    const auto pieceAndSize = Split(value.substr(UNIT.size()), '/');
    const auto bounds = Split(pieceAndSize.front(), '-');
    if (pieceAndSize.size() != 2 || bounds.size() != 2) return std::nullopt;
    const auto first = ParseLength(bounds[0]);
    const auto last = ParseLength(bounds[1]);
    if (!first || !last || *last < *first) return std::nullopt;
    // "bytes 100-149/150" gives first 100, end 150 and size 150. The limit on lengths keeps the +
    // 1 from overflowing, and a size that cannot be read leaves only fileSize empty.
    return ContentRange{*first, *last + 1, ParseLength(pieceAndSize[1])};
}

/// "text/plain; charset=\"gbk\""
std::string ParseCharset(std::string_view contentType) {
    for (const std::string_view parameter : Split(contentType, ';')) {
        const auto nameAndValue = Split(parameter, '=');
        if (nameAndValue.size() == 2 && Trim(nameAndValue[0]) == "charset") {
            return ReplaceAll(Trim(nameAndValue[1]), "\"", "");
        }
    }
    return {};
}

}  // namespace

void HttpHead::ReadLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        *this = {};
        statusLine = DecodeText(Trim(line));
        // A status that is missing or no number ends up as 0, which IsInterim() counts as interim.
        if (const auto words = Split(statusLine, ' '); words.size() > 1) status = ParseInt(words[1]).value_or(0);
        return;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string name = ToLower(line.substr(0, colon));
    const std::string_view asWritten = Trim(line.substr(colon + 1));
    // The parsers compare with lower-case text, so they get this copy.
    const std::string value = ToLower(asWritten);
    if (name == "content-length") contentLength = ParseLength(value);
    if (name == "content-range") contentRange = ParseContentRange(value);
    if (name == "content-type") charset = ParseCharset(value);
    if (name == "location" && !value.empty()) hasLocation = true;
    // The server compares them byte by byte.
    if (name == "etag") entityTag = asWritten;
    if (name == "last-modified") lastModified = asWritten;
}

std::string HttpHead::Validator() const {
    // A weak tag says that the bytes may differ, and so cannot vouch for a piece.
    if (!entityTag.empty() && !entityTag.starts_with("W/")) return entityTag;
    return lastModified;
}

// The tag W/"a" beside a date gives the tag here, but the date in Validator().
std::string HttpHead::Version() const { return entityTag.empty() ? lastModified : entityTag; }

}  // namespace marchland
