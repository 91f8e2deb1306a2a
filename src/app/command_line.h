#pragma once

namespace marchland {

/// Runs the command that the program's arguments name, and returns the exit status: the command's own, 1 when it could
/// not do its job, 2 for a bad command line.
int RunCommandLine(int count, const char* const* arguments);

}  // namespace marchland
