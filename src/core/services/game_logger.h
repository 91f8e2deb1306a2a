#pragma once

#include <chrono>
#include <string>
#include <string_view>

/// Console lines behind the local time of day. While the remote log is enabled it gets the bare text as well.
namespace marchland::GameLogger {

/// The remote copy ends in a line feed; those of the other two do not.
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

/// "09:05:03.1250000", or "09:05:03" on the full second.
std::string FormatTimeOfDay(std::chrono::nanoseconds sinceMidnight);

}  // namespace marchland::GameLogger
