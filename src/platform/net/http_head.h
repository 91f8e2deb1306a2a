#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marchland {

/// The piece of a file that a partial answer carries.
struct ContentRange {
    std::int64_t first = 0;
    /// One past its last byte.
    std::int64_t end = 0;
    /// None when the server does not know it.
    std::optional<std::int64_t> fileSize;
};

/// What a server says ahead of a body.
struct HttpHead {
    static constexpr int PARTIAL_CONTENT = 206;

    /// Takes in one line as it came. A status line begins the head anew, and what cannot be read is passed over.
    void ReadLine(std::string_view line);

    bool IsSuccess() const { return status >= 200 && status < 300; }
    /// Another head will follow this one: it is a note on progress, or a redirect.
    bool IsInterim() const { return status < 200 || (status >= 300 && status < 400 && hasLocation); }
    /// What names the version of the file that the answer carries, as a request's "If-Range" takes it: the entity
    /// tag unless it is a weak one, else the time of the last change; empty when the server gives neither.
    std::string Validator() const;
    /// What tells this version of the file from others: the entity tag, a weak one too, else the time of the last
    /// change; empty when the server gives neither.
    std::string Version() const;

    int status = 0;
    /// "HTTP/1.1 404 Not Found"
    std::string statusLine;
    std::optional<std::int64_t> contentLength;
    std::optional<ContentRange> contentRange;
    /// In lower case; empty when none is declared.
    std::string charset;
    bool hasLocation = false;
    /// As the server wrote them; empty when it sent none.
    std::string entityTag;
    std::string lastModified;
};

}  // namespace marchland
