#include "core/packer/path_pattern.h"

#include "platform/base/error.h"

namespace marchland {
namespace {

bool Match(std::string_view pattern, std::string_view path, std::vector<std::string_view>& captures) {
    const std::size_t star = pattern.find('*');
    if (star == pattern.npos) return pattern == path;
    if (!path.starts_with(pattern.substr(0, star))) return false;
    pattern.remove_prefix(star);
    path.remove_prefix(star);

    const bool crossesFolders = pattern.starts_with("**");
    pattern.remove_prefix(crossesFolders ? 2 : 1);
    const std::size_t longest = crossesFolders ? path.size() : std::min(path.find('/'), path.size());
    for (std::size_t length = 0; length <= longest; ++length) {
        captures.push_back(path.substr(0, length));
        if (Match(pattern, path.substr(length), captures)) return true;
        captures.pop_back();
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::string_view>> MatchPath(std::string_view pattern, std::string_view path) {
    std::vector<std::string_view> captures;
    if (!Match(pattern, path, captures)) return std::nullopt;
    return captures;
}

std::string FillInCaptures(std::string_view text, const std::vector<std::string_view>& captures) {
    std::string filled;
    for (std::size_t brace = 0; (brace = text.find('{')) != text.npos; text.remove_prefix(brace + 3)) {
        const std::string_view mark = text.substr(brace, 3);
        const std::size_t index = mark.size() == 3 && mark[2] == '}' ? mark[1] - '1' : captures.size();
        if (index >= captures.size()) Fail("\"{}\" stands for no wildcard of the pattern", mark);
        filled.append(text.substr(0, brace)).append(captures[index]);
    }
    return filled.append(text);
}

}  // namespace marchland
