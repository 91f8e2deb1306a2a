#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace marchland {

template <class... Arguments>
class Event;

enum class LogType { Info, Warning, Error, Assert, Exception };

/// The engine's console. Information goes to standard output and all else to standard error, the text unchanged.
/// Any thread may write.
namespace Console {

void Write(LogType type, std::string_view text, std::string_view trace = {});
inline void Info(std::string_view text) { Write(LogType::Info, text); }
inline void Warning(std::string_view text) { Write(LogType::Warning, text); }
inline void Error(std::string_view text) { Write(LogType::Error, text); }
/// An exception line, with the traceback when the failure came out of Lua.
void Exception(const std::exception& failure);

/// Hears (text, trace, type) of the lines written on the main thread, except those that its own listeners cause.
Event<std::string_view, std::string_view, LogType>& Logged();

using Writer = std::function<void(LogType type, std::string_view text, std::string_view trace)>;
/// Sends the lines of all threads, one at a time, to `writer` in place of the standard streams. None restores them.
void Redirect(Writer writer);

}  // namespace Console

/// Runs a callback as the engine does: a failure becomes a console exception line, and the result false.
template <class F>
bool Guarded(F&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& failure) {
        Console::Exception(failure);
        return false;
    }
}

}  // namespace marchland
