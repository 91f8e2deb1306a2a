#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/object.h"
#include "platform/net/http_request.h"

namespace marchland {

/// The fields of a form post, in order. A name may come more than once.
class HttpForm final : public Object {
public:
    void AddText(std::string name, std::string text);
    /// Sent as a file: "<name>.dat" of the type "application/octet-stream", unless others are given.
    void AddBytes(std::string name, std::string bytes, std::optional<std::string> fileName = {},
                  std::optional<std::string> mediaType = {});

    /// The post of the fields as they are now: URL-encoded, or multipart when one of them holds bytes.
    HttpRequest PostTo(std::string url) const;

private:
    struct File {
        std::string name;
        std::string mediaType;
    };
    struct Field {
        std::string name;
        std::string value;
        std::optional<File> file;
    };

    std::string UrlEncoded() const;
    std::string Boundary() const;
    std::string Multipart(const std::string& boundary) const;

    std::vector<Field> _fields;
};

}  // namespace marchland
