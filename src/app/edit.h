#pragma once

#include <string>

#include "app/runner.h"

namespace marchland {

struct EditOptions {
    /// A folder that exists. Its "Assets" is the data folder.
    std::string project;
    RunOptions run{.platform = RuntimePlatform::WindowsEditor};
};

/// Runs the scene-map editor on a project, and returns the exit status.
int Edit(const EditOptions& options);

}  // namespace marchland
