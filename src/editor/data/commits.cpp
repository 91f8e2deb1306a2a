/*
 * Starts the version-control client on detached threads and reports failures to the console.
 * Start() counts a client as unstarted, Run() takes it off the count once the launch has succeeded
 * or failed, and the destructor waits for 0. Each thread holds the shared state through its own
 * pointer, so it can still use it after the service is gone.
 */
#include "editor/data/commits.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/device/outside_program.h"

namespace marchland::editor {
namespace {

constexpr const char* CLIENT = "TortoiseProc.exe";

}  // namespace

std::string CommitArguments(std::string_view folder, std::string_view message) {
    if (folder.find('"') != folder.npos) Fail("the folder {} is not committed: its name holds a double quote", folder);
    // Unless they are doubled, backslashes at the end would take the closing quote into the path.
    const std::string_view backslashes = folder.substr(folder.find_last_not_of('\\') + 1);
    // For a folder of nothing but backslashes the search gives npos, npos + 1 is 0, and all of
    // them are doubled.
    return fmt::format("/command:commit /path:\"{}{}\" /logmsg:{} /closeonend:2", folder, backslashes, message);
}

/// What the threads share with the service, which they may outlive.
struct Commits::Shared {
    void Run(const std::string& argumentText) {
        std::optional<OutsideProgram> client;
        WarnOfFailure(argumentText, [&] { client.emplace(CLIENT, SplitArguments(argumentText)); });
        {
            const std::lock_guard lock(mutex);
            --unstarted;
        }
        started.notify_all();
        if (client) WarnOfFailure(argumentText, [&] { client->Wait(); });
    }

    template <class Step>
    void WarnOfFailure(const std::string& argumentText, Step step) {
        try {
            step();
        } catch (const std::exception& failure) {
            // Held while the console is used: the destructor needs the same mutex to set
            // `abandoned`, so it cannot finish in the middle of a warning.
            const std::lock_guard lock(mutex);
            if (!abandoned) Console::Warning(fmt::format("the commit failed: {} ({})", failure.what(), argumentText));
        }
    }

    std::mutex mutex;
    std::condition_variable started;
    int unstarted = 0;
    /// The program may be ending, and its console with it.
    bool abandoned = false;
};

Commits::Commits() : _shared(std::make_shared<Shared>()) {}

Commits::~Commits() {
    std::unique_lock lock(_shared->mutex);
    _shared->started.wait(lock, [this] { return _shared->unstarted == 0; });
    _shared->abandoned = true;
}

void Commits::Start(std::string argumentText) {
    const std::lock_guard lock(_shared->mutex);
    std::thread(&Shared::Run, _shared, std::move(argumentText)).detach();
    // Still under the lock, so the new thread cannot count down first. If the thread cannot be
    // created, the count stays as it was.
    ++_shared->unstarted;
}

}  // namespace marchland::editor
