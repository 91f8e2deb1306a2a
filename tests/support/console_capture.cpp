/*
 * Takes over the console for as long as the object lives and keeps what is logged, for tests to
 * read. A lock guards both lists, so lines may come from other threads.
 */
#include "support/console_capture.h"

#include <utility>

namespace marchland {

ConsoleCapture::ConsoleCapture() {
    Console::Redirect([this](LogType type, std::string_view text, std::string_view) {
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(type, text);
        // Errors are kept twice: TakeErrors empties this list, while Lines still finds them in the
        // other.
        if (type != LogType::Info && type != LogType::Warning) _errors.emplace_back(text);
    });
}

// The redirect holds `this`, so it must end before the lists go.
ConsoleCapture::~ConsoleCapture() { Console::Redirect(nullptr); }

std::vector<std::string> ConsoleCapture::Lines(LogType type) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> lines;
    for (const auto& [lineType, text] : _lines) {
        if (lineType == type) lines.push_back(text);
    }
    return lines;
}

std::vector<std::string> ConsoleCapture::TakeErrors() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_errors, {});
}

}  // namespace marchland
