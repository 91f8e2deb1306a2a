#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/console.h"

namespace marchland {

/// Keeps the console's lines, from all threads, for as long as it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();

    std::vector<std::string> Lines(LogType type) const;
    /// The error, assert and exception lines since the last call.
    std::vector<std::string> TakeErrors();

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<LogType, std::string>> _lines;
    std::vector<std::string> _errors;
};

}  // namespace marchland
