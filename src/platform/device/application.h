#pragma once

#include <functional>
#include <string>

#include "platform/base/event.h"

namespace marchland {

/// The numbers by which scripts tell platforms apart. Any other number may be reported too.
enum class RuntimePlatform { MacEditor = 0, WindowsPlayer = 2, WindowsEditor = 7, IPhone = 8, Android = 11 };

/// Where and as what the program runs. A service, filled in before the first scene starts. No path ends in "/".
struct Application {
    RuntimePlatform platform = RuntimePlatform::Android;
    /// The folder that outlives updates. It exists.
    std::string persistentDataPath;
    /// The installed package's read-only data: a folder, or "jar:file://<archive>!/assets".
    std::string packageDataPath;
    /// The project's "Assets" folder in the authoring environment.
    std::string projectDataPath;

    Event<bool> focusChanged;
    Event<> lowMemory;
    /// Asked when the user closes the window. False keeps the program running.
    std::function<bool()> mayClose = [] { return true; };
};

}  // namespace marchland
