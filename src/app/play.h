#pragma once

#include <functional>
#include <string>

#include "app/runner.h"
#include "platform/device/desktop_activity.h"

namespace marchland {

struct PlayOptions {
    /// A folder or a zip archive.
    std::string package;
    DesktopActivity::Answers answers;
    RunOptions run;
    /// Runs between the start-up and the first frame, for a caller that wants to watch the engine. May be empty.
    std::function<void()> beforeFrames;
};

/// Plays a game, and returns the exit status: the one that its scripts asked for, else 1 when it failed to start.
/// After a failed start the frames go on only if their count is set, so that the program never idles without a game.
int Play(const PlayOptions& options);

}  // namespace marchland
