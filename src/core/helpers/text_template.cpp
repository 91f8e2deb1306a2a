#include "core/helpers/text_template.h"

#include "platform/base/text.h"

namespace marchland::FunctionUtil {
namespace {

std::string_view Replacement(std::string_view placeholder, const std::vector<std::optional<std::string>>& values) {
    if (placeholder.empty()) return "{}";
    const std::size_t equals = placeholder.find('=');
    const std::string_view key = placeholder.substr(0, equals);
    const int number = ParseInt(key).value_or(0);
    // Only the plain spelling of a number is a key: not "01", nor " 1".
    if (number >= 1 && number <= std::ssize(values) && key == std::to_string(number)) {
        const std::optional<std::string>& value = values[number - 1];
        return value ? *value : std::string_view();
    }
    return equals == placeholder.npos ? std::string_view() : placeholder.substr(equals + 1);
}

}  // namespace

std::string ParseTemplate(std::string_view text, const std::vector<std::optional<std::string>>& values) {
    std::string filled;
    for (std::size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        if (open > 0 && text[open - 1] == '\\') {
            filled.append(text.substr(0, open - 1)).append("{");
            text.remove_prefix(open + 1);
            continue;
        }
        const std::size_t close = text.find('}', open);
        if (close == text.npos) break;
        filled.append(text.substr(0, open)).append(Replacement(text.substr(open + 1, close - open - 1), values));
        text.remove_prefix(close + 1);
    }
    return filled.append(text);
}

}  // namespace marchland::FunctionUtil
