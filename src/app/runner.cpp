/*
 * Sets up the device that the run options describe and drives the engine's frames on it. The
 * constructor prepares the services, and Run() loops until HasEnded(), feeding the recorded input
 * in each frame's input phase. A fixed step trades real time for repeatable runs: RunFrame() then
 * waits for bundles instead of the clock.
 */
#include "app/runner.h"

#include <cstdlib>
#include <filesystem>

#include "platform/assets/bundle.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/device/input.h"
#include "platform/device/window.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pipeline.h"
#include "platform/scene/clock.h"
#include "platform/scene/off_thread.h"

namespace marchland {
namespace {

constexpr std::chrono::milliseconds TRANSFER_TIME_PER_FIXED_STEP{10};

std::string UserDataFolder() {
    // A relative path is passed over, and the home folder is used instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fmt::format("{}/marchland", data);
    const char* home = std::getenv("HOME");
    if (!home || !*home) Fail("there is no home folder to keep data in: name a folder with --data");
    return fmt::format("{}/.local/share/marchland", home);
}

std::string MakeDataFolder(const std::string& chosen) {
    const std::string folder = chosen.empty() ? UserDataFolder() : chosen;
    // The folder must exist by the next line, as canonical() fails on a missing path.
    MakeFolders(folder);
    return std::filesystem::canonical(folder);
}

}  // namespace

Runner::Runner(RunOptions options, const std::string& windowTitle) : _options(std::move(options)) {
    // Comes first, so that a bad recording fails before a folder is made or a window opened.
    if (!_options.inputFile.empty()) _recording.Load(_options.inputFile);

    Application& application = Service<Application>();
    application.platform = _options.platform;
    application.persistentDataPath = MakeDataFolder(_options.dataFolder);
    Service<Screen>() = _options.size;
    Service<OffThreadSwitches>().takesOneFrame = _options.fixedStep.has_value();

    if (!_options.headless) Service<Window>().Open(windowTitle);
    if (!_options.screenshotFile.empty()) Service<Window>().RequireContext();
    // Asking for the input makes it now, so it listens to its phase ahead of whatever subscribes
    // after this constructor.
    Service<Input>();
    Service<Pipeline>().StartDrawing();
}

std::optional<int> Runner::Run() {
    // Held in a local, so the replay lasts through the loop and the extra frame that a screenshot
    // may need.
    const Subscription replay =
        _engine.At(FramePhase::Input).Subscribe([this] { _recording.PlayUpTo(Service<Clock>().FrameCount()); });
    while (!HasEnded()) RunFrame();
    if (!_options.screenshotFile.empty()) SaveScreenshot();
    return _engine.QuitStatus();
}

bool Runner::HasEnded() const {
    // A count of 0 ends the run at once; without a count only a quit ends it.
    return _engine.QuitStatus() || (_options.frames && Service<Clock>().FrameCount() >= *_options.frames);
}

void Runner::RunFrame() {
    if (!_options.fixedStep) return _engine.RunFrame(_engine.WaitForFrame());

    // With a fixed step a run is the same every time, so the speed of the storage must not decide when a bundle is in.
    BundleLoad::WaitForAll();
    // A server cannot be waited for, but it gets a moment: thousands of frames would pass before the nearest answered.
    if (_engine.whileWaiting) _engine.whileWaiting(std::chrono::steady_clock::now() + TRANSFER_TIME_PER_FIXED_STEP);
    _engine.RunFrame(*_options.fixedStep);
}

void Runner::SaveScreenshot() {
    // With a count of 0 nothing has been drawn yet, so one frame is run to have a picture.
    if (Service<Clock>().FrameCount() == 0) RunFrame();
    ReplaceFile(_options.screenshotFile, Graphics::CaptureScreen().EncodePng());
}

}  // namespace marchland
