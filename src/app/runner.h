#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/input_recording.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/scene/engine.h"

namespace marchland {

/// What stands in for the device, for any command that runs frames.
struct RunOptions {
    /// Empty for the user's own.
    std::string dataFolder;
    RuntimePlatform platform = RuntimePlatform::Android;
    Screen size;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<float> fixedStep;
    std::string screenshotFile;
    std::string inputFile;
};

/// An engine on the device that the options describe, and its frame loop. A command makes one, sets up its first scene
/// and calls Run().
class Runner {
public:
    /// An Error when the recording is bad, the data folder cannot be made or the window cannot be opened.
    Runner(RunOptions options, const std::string& windowTitle);

    /// Runs frames until something quits or their count is reached, then takes the screenshot.
    /// Returns the status that was asked for, if any.
    std::optional<int> Run();

private:
    bool HasEnded() const;
    void RunFrame();
    void SaveScreenshot();

    RunOptions _options;
    Engine _engine;
    InputRecording _recording;
};

}  // namespace marchland
