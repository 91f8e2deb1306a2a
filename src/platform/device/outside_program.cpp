#include "platform/device/outside_program.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace marchland {
namespace {

/// Takes the run of backslashes at the front of `rest`. Before a quote each pair stands for one backslash, and one
/// left over makes the quote an ordinary character.
std::string TakeBackslashes(std::string_view& rest) {
    const std::size_t count = std::min(rest.find_first_not_of('\\'), rest.size());
    rest.remove_prefix(count);
    std::string taken(rest.starts_with('"') ? count / 2 : count, '\\');
    if (rest.starts_with('"') && count % 2 == 1) {
        taken += '"';
        rest.remove_prefix(1);
    }
    return taken;
}

bool IsSeparator(char character) { return character == ' ' || character == '\t'; }

std::string TakeArgument(std::string_view& rest) {
    std::string argument;
    bool quoted = false;
    while (!rest.empty() && (quoted || !IsSeparator(rest.front()))) {
        if (rest.front() == '\\') {
            argument += TakeBackslashes(rest);
        } else if (quoted && rest.starts_with("\"\"")) {
            argument += '"';
            rest.remove_prefix(2);
        } else if (rest.front() == '"') {
            quoted = !quoted;
            rest.remove_prefix(1);
        } else {
            argument += rest.front();
            rest.remove_prefix(1);
        }
    }
    return argument;
}

/// The open files that a program begins with: three streams that lead nowhere.
class SilentStreams {
public:
    SilentStreams() {
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
        }
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    }
    SilentStreams(const SilentStreams&) = delete;
    SilentStreams& operator=(const SilentStreams&) = delete;
    ~SilentStreams() { posix_spawn_file_actions_destroy(&actions); }

    posix_spawn_file_actions_t actions{};
};

}  // namespace

std::vector<std::string> SplitArguments(std::string_view commandLine) {
    std::vector<std::string> arguments;
    while (!commandLine.empty()) {
        if (IsSeparator(commandLine.front())) {
            commandLine.remove_prefix(1);
        } else {
            arguments.push_back(TakeArgument(commandLine));
        }
    }
    return arguments;
}

OutsideProgram::OutsideProgram(std::string name, std::vector<std::string> arguments) : _name(std::move(name)) {
    std::vector<char*> words{_name.data()};
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    const SilentStreams streams;
    if (const int error = posix_spawnp(&_id, _name.c_str(), &streams.actions, nullptr, words.data(), environ)) {
        Fail("cannot start {}: {}", _name, std::generic_category().message(error));
    }
}

void OutsideProgram::Wait() const {
    int status = 0;
    while (waitpid(_id, &status, 0) < 0) {
        if (errno != EINTR) Fail("cannot wait for {}: {}", _name, std::generic_category().message(errno));
    }
    if (WIFSIGNALED(status)) Fail("{} was ended by the signal {}", _name, WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) Fail("{} ended with the status {}", _name, WEXITSTATUS(status));
}

}  // namespace marchland
