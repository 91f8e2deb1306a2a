/*
 * Runs other programs for tests and collects what they write in files of a temporary folder. The
 * constructor prepares everything and forks; the child redirects its streams, changes folder and
 * turns into the program. IsRunning notices the end and stores the status, and the waiting methods
 * poll it. Each program leads a process group of its own, so that a signal reaches its children
 * too.
 */
#include "support/process.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/locations.h"

namespace marchland {
namespace {

// Inherited variables that the command names are dropped, then those with a value are added. With
// A set to "1" and B to none, an inherited A=0 becomes A=1 and B is gone.
std::vector<std::string> Environment(const Command& command) {
    std::vector<std::string> variables;
    for (char** inherited = environ; *inherited; ++inherited) {
        const std::string variable = *inherited;
        if (!command.environment.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : command.environment) {
        if (value) variables.push_back(name + "=" + *value);
    }
    return variables;
}

// The pointers lead into `texts`, which must outlive them unchanged. The null at the end is how
// exec knows where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The copy that dup2 makes stays open across exec, while the descriptor from open is closed by it.
void Redirect(int stream, const char* path, int flags) { dup2(open(path, flags | O_CLOEXEC), stream); }

}  // namespace

Command Marchland(const std::vector<std::string>& arguments) {
    Command command;
    // An emulator may be a command of several words. Without one no word is added, and the program
    // itself comes first.
    for (const std::string_view word : Split(Emulator(), ' ')) {
        if (!word.empty()) command.words.emplace_back(word);
    }
    command.words.push_back(BuildPath("bin/marchland"));
    command.words.insert(command.words.end(), arguments.begin(), arguments.end());
    return command;
}

Process::Process(const Command& command) : _name(command.words.at(0)) {
    // The lists are built before the fork, so that the child has little left to do: a lock that
    // another thread held at that moment would stay locked in its copy.
    std::vector<std::string> words = command.words;
    std::vector<std::string> variables = Environment(command);
    const std::vector<char*> wordPointers = Pointers(words);
    const std::vector<char*> variablePointers = Pointers(variables);
    const std::string output = _streams.Write("output", "");
    const std::string errors = _streams.Write("errors", "");

    _id = fork();
    if (_id < 0) Fail("cannot start {}", _name);
    // Both sides make the group, so that it exists whichever runs first.
    setpgid(_id, _id);
    if (_id > 0) return;

    // A test that crashes leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    Redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    Redirect(STDOUT_FILENO, output.c_str(), O_WRONLY | O_APPEND);
    Redirect(STDERR_FILENO, errors.c_str(), O_WRONLY | O_APPEND);
    if (command.folder.empty() || chdir(command.folder.c_str()) == 0) {
        execvpe(wordPointers[0], wordPointers.data(), variablePointers.data());
    }
    // Reached only when chdir or exec failed, as exec does not return on success. The reason goes
    // to the errors file, and 127 is what shells give for a command not found. _exit skips the
    // exit handlers inherited from the test.
    std::perror(wordPointers[0]);
    _exit(127);
}

Process::~Process() {
    if (!IsRunning()) return;
    // A negative id means the whole group. The wait afterwards keeps the program from staying on
    // as a zombie.
    kill(-_id, SIGKILL);
    waitpid(_id, nullptr, 0);
}

bool Process::IsRunning() {
    int result = 0;
    // An ended program can be waited for only once, so a stored status is never asked for again.
    // An exit with 3 gives 3; an end by SIGKILL, which is 9, gives 128 + 9 = 137.
    if (!_status && waitpid(_id, &result, WNOHANG) == _id) {
        _status = WIFEXITED(result) ? WEXITSTATUS(result) : 128 + WTERMSIG(result);
    }
    return !_status;
}

std::string Process::Output() const { return ReadFile(_streams / "output"); }
std::string Process::Errors() const { return ReadFile(_streams / "errors"); }

template <class Condition>
void Process::WaitUntil(Condition condition) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(2);
    while (!condition()) {
        if (steady_clock::now() > deadline) Fail("waited too long for {}:\n{}{}", _name, Output(), Errors());
        std::this_thread::sleep_for(microseconds(500));
    }
}

void Process::WaitForOutput(std::string_view text) {
    const auto written = [&] { return Output().find(text) != std::string::npos; };
    WaitUntil([&] { return written() || !IsRunning(); });
    // Looks once more, since the text may have come between the last look and the program's end.
    if (!written()) Fail("{} ended without writing \"{}\":\n{}{}", _name, text, Output(), Errors());
}

Outcome Process::Wait() {
    WaitUntil([this] { return !IsRunning(); });
    return {*_status, Output(), Errors()};
}

Outcome Process::Kill(int signal) {
    // An ended program gets no signal, as its id may have passed to another process.
    if (IsRunning()) kill(-_id, signal);
    return Wait();
}

// The temporary Process lives until the full expression ends, so its files are still there when
// Wait reads them.
Outcome RunProgram(const Command& command) { return Process(command).Wait(); }

std::string OutputOf(const Command& command) {
    const Outcome outcome = RunProgram(command);
    if (outcome.status != 0) Fail("{} ended with status {}: {}", command.words[0], outcome.status, outcome.errors);
    return outcome.output;
}

}  // namespace marchland
