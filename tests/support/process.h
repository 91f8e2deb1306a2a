#pragma once

#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace marchland {

struct Command {
    /// The program, looked for on the PATH, and its arguments.
    std::vector<std::string> words;
    /// Changes to this process's environment. None takes a variable away.
    std::map<std::string, std::optional<std::string>> environment;
    /// The current folder; empty keeps this process's.
    std::string folder;
};

/// The built program with these arguments, behind the emulator if there is one.
Command Marchland(const std::vector<std::string>& arguments);

struct Outcome {
    /// The exit status, or 128 plus the signal that ended the program.
    int status = 0;
    std::string output;
    std::string errors;
};

/// A program that runs in the background. It is killed, with its children, when this object goes.
/// Whatever waits is an Error after two minutes.
class Process {
public:
    explicit Process(const Command& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    int Id() const { return _id; }
    bool IsRunning();
    /// What it has written so far.
    std::string Output() const;
    std::string Errors() const;

    /// An Error, with all that the program wrote, when it ends without having written the text to its output.
    void WaitForOutput(std::string_view text);
    Outcome Wait();
    /// Sends the signal to the program and its children, and waits for its end.
    Outcome Kill(int signal = SIGKILL);

private:
    template <class Condition>
    void WaitUntil(Condition condition);

    TempFolder _streams;
    std::string _name;
    int _id = 0;
    std::optional<int> _status;
};

/// Runs a program to its end.
Outcome RunProgram(const Command& command);
/// Runs a tool and returns its output. An Error unless it succeeds.
std::string OutputOf(const Command& command);

}  // namespace marchland
