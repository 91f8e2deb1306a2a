/*
 * Stamps a text with the local time for the console and passes the unstamped text to the remote
 * log if one exists and is enabled. The three public functions differ only in the log type and the
 * remote ending.
 */
#include "core/services/game_logger.h"

#include <ctime>

#include <fmt/core.h>

#include "core/services/server_log.h"
#include "platform/base/console.h"

namespace marchland::GameLogger {
namespace {

using namespace std::chrono;

nanoseconds LocalTimeOfDay() {
    // One clock reading serves both the calendar fields and the fraction. Two readings could
    // straddle a second and give a time that is off by almost one.
    const system_clock::time_point now = system_clock::now();
    const std::time_t second = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&second, &local);
    return hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec) + (now - floor<seconds>(now));
}

void Write(LogType type, std::string_view text, std::string_view remoteEnding) {
    Console::Write(type, fmt::format("{} {}", FormatTimeOfDay(LocalTimeOfDay()), text));
    // The pointer may be null: logging works without a remote log.
    ServerLog* remote = ExistingService<ServerLog>();
    if (remote && remote->enabled) remote->Send(fmt::format("{}{}", text, remoteEnding));
}

}  // namespace

void Log(std::string_view text) { Write(LogType::Info, text, "\n"); }
void LogWarning(std::string_view text) { Write(LogType::Warning, text, ""); }
void LogError(std::string_view text) { Write(LogType::Error, text, ""); }

std::string FormatTimeOfDay(nanoseconds sinceMidnight) {
    using TenthsOfMicroseconds = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const hh_mm_ss time(floor<TenthsOfMicroseconds>(sinceMidnight));
    std::string text =
        fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(), time.seconds().count());
    // The fraction counts tenths of a microsecond and is padded to seven digits: one microsecond
    // is 10 of them and prints as ".0000010".
    if (const auto fraction = time.subseconds().count()) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace marchland::GameLogger
