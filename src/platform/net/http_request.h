#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace marchland {

enum class HttpMethod { Get, Post, Put };

/// What to ask of a server.
struct HttpRequest {
    /// An http or https address. Blanks and letters beyond ASCII may stand in it unescaped.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    /// Whole lines without their ends: "Range: bytes=0-".
    std::vector<std::string> headers;
    /// For a post or a put.
    std::string body;
    /// Real time for the whole exchange, counted from when its turn comes. Zero is no limit.
    std::chrono::milliseconds timeout{0};
};

}  // namespace marchland
