#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marchland {

/// The arguments in a command line, by the rules of Windows: blanks and tabs separate them except between double
/// quotes, and a backslash means something only before a quote.
std::vector<std::string> SplitArguments(std::string_view commandLine);

/// Another program, running beside this one and free to outlive it. It gets no shell, no console and none of our open
/// files. Any thread may use one.
class OutsideProgram {
public:
    /// Looks for `name` on the PATH. An Error when it cannot be started.
    OutsideProgram(std::string name, std::vector<std::string> arguments);

    /// Blocks until it ends. An Error unless it ended well.
    void Wait() const;

private:
    std::string _name;
    int _id = 0;
};

}  // namespace marchland
