/*
 * Turns a list of named fields into one ready HTTP post. PostTo() looks through the fields to
 * choose between the two encodings: a single file field makes the whole body multipart. Building a
 * post changes nothing in the form, so it can be posted again or added to afterwards.
 */
#include "platform/net/http_form.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/md5.h"
#include "platform/net/url.h"

namespace marchland {
namespace {

// Leaves only ASCII letters, digits and "-._~" as they are, so a blank becomes "%20", not "+", and
// "&" or "=" in a value cannot be taken for a separator.
std::string EscapeValue(std::string_view text) {
    return PercentEncode(text, [](unsigned char byte) {
        const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        const bool digit = byte >= '0' && byte <= '9';
        return !letter && !digit && byte != '-' && byte != '.' && byte != '_' && byte != '~';
    });
}

/// Keeps a text from ending the quotes or the header line it stands in.
std::string EscapeInHeader(std::string_view text) {
    return PercentEncode(text, [](unsigned char byte) { return byte < ' ' || byte == '"' || byte == '\\'; });
}

}  // namespace

void HttpForm::AddText(std::string name, std::string text) { _fields.push_back({std::move(name), std::move(text)}); }

void HttpForm::AddBytes(std::string name, std::string bytes, std::optional<std::string> fileName,
                        std::optional<std::string> mediaType) {
    // The default file name copies `name`, so this must come before the next line moves it away.
    File file{std::move(fileName).value_or(name + ".dat"), std::move(mediaType).value_or("application/octet-stream")};
    _fields.push_back({std::move(name), std::move(bytes), std::move(file)});
}

HttpRequest HttpForm::PostTo(std::string url) const {
    HttpRequest request{.url = std::move(url), .method = HttpMethod::Post};
    if (std::ranges::any_of(_fields, [](const Field& field) { return field.file.has_value(); })) {
        const std::string boundary = Boundary();
        request.headers = {"Content-Type: multipart/form-data; boundary=" + boundary};
        request.body = Multipart(boundary);
    } else {
        request.headers = {"Content-Type: application/x-www-form-urlencoded"};
        request.body = UrlEncoded();
    }
    return request;
}

std::string HttpForm::UrlEncoded() const {
    std::string body;
    for (const Field& field : _fields) {
        // After the first field the body holds at least "=", so even a nameless, empty one is
        // followed by "&". The fields a = "1 2" and b = "&" give "a=1%202&b=%26".
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", EscapeValue(field.name), EscapeValue(field.value));
    }
    return body;
}

/// A digest of the values, which none of them can be made to contain.
std::string HttpForm::Boundary() const {
    std::string digests;
    for (const Field& field : _fields) digests += Md5Hex(field.value);
    return Md5Hex(digests);
}

std::string HttpForm::Multipart(const std::string& boundary) const {
    std::string body;
    for (const Field& field : _fields) {
        body +=
            fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, EscapeInHeader(field.name));
        if (field.file) {
            body += fmt::format("; filename=\"{}\"\r\nContent-Type: {}", EscapeInHeader(field.file->name),
                                EscapeInHeader(field.file->mediaType));
        }
        // The value goes in raw, as the boundary alone marks its end; the line break after it
        // belongs to the delimiter, not to the value.
        body.append("\r\n\r\n").append(field.value).append("\r\n");
    }
    return body.append("--").append(boundary).append("--\r\n");
}

}  // namespace marchland
