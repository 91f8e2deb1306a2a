/*
 * Takes text from the front by advancing an offset, and erases the used bytes only once they make
 * up half the buffer, which keeps many small drops cheap.
 */
#include "core/services/text_backlog.h"

namespace marchland {

void TextBacklog::Drop(std::size_t count) {
    _start += count;
    // With 10 bytes, dropping 3 only moves the offset; dropping 2 more reaches 5 and erases them.
    if (_start < _bytes.size() / 2) return;
    _bytes.erase(0, _start);
    _start = 0;
}

std::size_t TextBacklog::KeepNewest(std::size_t limit) {
    const std::string_view text = Text();
    if (text.size() <= limit) return 0;
    std::size_t cut = text.size() - limit;
    // UTF-8 continuation bytes have the form 10xxxxxx. For "éa" (3 bytes) and a limit of 2, the
    // cut at 1 falls inside "é" and moves to 2, leaving "a".
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    while (cut < text.size() && continuesCharacter(text[cut])) ++cut;
    Drop(cut);
    return cut;
}

}  // namespace marchland
