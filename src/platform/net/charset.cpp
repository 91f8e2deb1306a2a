/*
 * Turns bytes of a named character set into UTF-8 with iconv. UTF-8 and names that iconv does not
 * know go straight to DecodeText, which converted text passes through as well.
 */
#include "platform/net/charset.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

#include <iconv.h>

#include "platform/base/text.h"

namespace marchland {
namespace {

using Converter = std::unique_ptr<void, int (*)(iconv_t)>;

Converter OpenConverter(const std::string& charset) {
    // Servers that name the older Chinese sets send characters of the newest, which contains them.
    const bool chinese = charset == "gb2312" || charset == "gbk";
    iconv_t converter = iconv_open("UTF-8", chinese ? "gb18030" : charset.c_str());
    // iconv_open reports failure as -1, and null in its place makes the pointer test false and
    // keeps iconv_close from running.
    return {reinterpret_cast<std::intptr_t>(converter) == -1 ? nullptr : converter, iconv_close};
}

std::string Convert(iconv_t converter, std::string_view bytes) {
    std::string text;
    std::array<char, 4096> buffer{};
    // The interface is older than const; it does not write to its input.
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    while (inputLeft > 0) {
        char* output = buffer.data();
        std::size_t room = buffer.size();
        const bool stopped = iconv(converter, &input, &inputLeft, &output, &room) == static_cast<std::size_t>(-1);
        // E2BIG means that the buffer is full, and the next round goes on with it emptied. Other
        // errors, a character cut off at the end among them, cost one byte, which becomes U+FFFD.
        // errno is read before append can change it.
        const bool invalid = stopped && errno != E2BIG;
        text.append(buffer.data(), output);
        if (invalid && inputLeft > 0) {
            AppendCodePoint(text, U'\uFFFD');
            ++input;
            --inputLeft;
        }
    }
    return text;
}

}  // namespace

std::string DecodeCharset(std::string_view bytes, const std::string& charset) {
    if (charset.empty() || charset == "utf-8") return DecodeText(bytes);
    const Converter converter = OpenConverter(charset);
    return converter ? DecodeText(Convert(converter.get(), bytes)) : DecodeText(bytes);
}

}  // namespace marchland
