#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// UTF-8 text that waits its turn: added at the end, and taken from the front without moving the rest each time.
class TextBacklog {
public:
    std::string_view Text() const { return std::string_view(_bytes).substr(_start); }

    void Append(std::string_view text) { _bytes += text; }
    void Drop(std::size_t count);
    /// Drops the oldest text until no more than `limit` bytes are left, and says how many went. It cuts no character
    /// in two.
    std::size_t KeepNewest(std::size_t limit);
    void Clear() { *this = {}; }

private:
    std::string _bytes;
    std::size_t _start = 0;
};

}  // namespace marchland
