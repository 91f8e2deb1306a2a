#include "platform/base/console.h"

#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/event.h"
#include "platform/base/service.h"

namespace marchland::Console {
namespace {

struct Listeners {
    Event<std::string_view, std::string_view, LogType> logged;
    bool hearing = false;
};

std::mutex outputMutex;
Writer redirection;
/// Only the main thread listens, so the thread that did is the main thread. Aligned, as the linker of Debian 12 may
/// start the read-only-after-relocation region a few bytes before its segment when the first thread-local value of a
/// program is a lone byte: the program then fails to load, "cannot apply additional memory protection".
alignas(16) thread_local bool threadListens = false;

void Print(LogType type, std::string_view text, std::string_view trace) {
    std::FILE* stream = type == LogType::Info ? stdout : stderr;
    const std::string line = trace.empty() ? fmt::format("{}\n", text) : fmt::format("{}\n{}\n", text, trace);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}  // namespace

void Write(LogType type, std::string_view text, std::string_view trace) {
    {
        const std::lock_guard lock(outputMutex);
        redirection ? redirection(type, text, trace) : Print(type, text, trace);
    }
    Listeners* listeners = threadListens ? ExistingService<Listeners>() : nullptr;
    if (!listeners || listeners->hearing) return;
    listeners->hearing = true;
    listeners->logged.Emit(text, trace, type);
    listeners->hearing = false;
}

void Exception(const std::exception& failure) {
    const auto* error = dynamic_cast<const marchland::Error*>(&failure);
    Write(LogType::Exception, failure.what(), error ? std::string_view(error->Trace()) : std::string_view());
}

Event<std::string_view, std::string_view, LogType>& Logged() {
    threadListens = true;
    return Service<Listeners>().logged;
}

void Redirect(Writer writer) {
    const std::lock_guard lock(outputMutex);
    redirection = std::move(writer);
}

}  // namespace marchland::Console
