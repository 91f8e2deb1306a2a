#pragma once

#include <stdexcept>
#include <string>

#include <fmt/core.h>

namespace marchland {

/// The exception of the whole project: a sentence that names the thing at fault.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string trace = {})
        : std::runtime_error(message), _trace(std::move(trace)) {}

    /// The script's traceback when the error came out of Lua, else empty.
    const std::string& Trace() const { return _trace; }

private:
    std::string _trace;
};

[[noreturn]] void FailWith(fmt::string_view format, fmt::format_args arguments);

/// Throws an Error with the formatted text.
template <class... Arguments>
[[noreturn]] void Fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    FailWith(format, fmt::make_format_args(arguments...));
}

}  // namespace marchland
