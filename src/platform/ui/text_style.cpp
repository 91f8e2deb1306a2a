/*
 * Reads a hex colour into channels from 0 to 1, refusing a wrong length or a digit that is not
 * hex.
 */
#include "platform/ui/text_style.h"

#include <charconv>

namespace marchland::ui {

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    const std::size_t digits = text.size() <= 4 ? 1 : 2;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // One digit is divided by 15 and two by 255, so "F" and "FF" both give 1.
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15 : 255);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace marchland::ui
