#include "app/play.h"

#include <cstdlib>

#include "app/game_types.h"
#include "app/start_scene.h"
#include "app/wheel_relay.h"
#include "core/ui/game_loader.h"
#include "platform/base/service.h"

namespace marchland {

int Play(const PlayOptions& options) {
    const auto activity = std::make_shared<DesktopActivity>(options.package, options.answers);
    Runner runner(options.run, "Marchland");
    Service<Host>().Attach(activity);
    Service<Application>().packageDataPath = activity->DataPath();
    // Only a run that poses as the authoring environment looks here. That works in its project's folder.
    Service<Application>().projectDataPath = "Assets";
    WheelRelay wheel;

    RegisterGameTypes();
    GameLoader::Install();
    const bool started = EnterStartScene();
    if (!started && !options.run.frames) Engine::Current().Quit(EXIT_FAILURE);
    if (options.beforeFrames) options.beforeFrames();
    return runner.Run().value_or(started ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace marchland
