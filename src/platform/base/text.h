#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 throughout. Nothing here depends on the device's locale.
namespace marchland {

/// A whole text as a decimal number. A sign and surrounding white space are allowed; none when it is out of range.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// The same with a fraction after "." and an exponent. None unless the number is finite.
std::optional<float> ParseFloat(std::string_view text);
/// The same, but an Error that quotes the text in place of none.
float RequireFloat(std::string_view text);
/// The shortest text that reads back as the same float: "1", "0.25".
std::string FormatFloat(float value);

/// The pieces between separators, empty ones included; so there is always at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Lowers ASCII letters and leaves the rest.
std::string ToLower(std::string_view text);

/// Takes the first character off a text that is not empty. Each longest run of bytes that begins a well-formed
/// sequence but does not finish it, or else a single byte that begins none, reads as one U+FFFD.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view bytes);
/// Whatever is invalid becomes U+FFFD.
std::string WithValidUtf8(std::string_view bytes);
/// Whatever is invalid becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
/// A file's bytes as valid UTF-8. They are read as UTF-8 unless a byte-order mark, which is dropped, says otherwise.
std::string DecodeText(std::string_view bytes);

}  // namespace marchland
