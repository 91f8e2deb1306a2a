#include "app/edit.h"

#include <cstdlib>
#include <filesystem>

#include "editor/editor_scene.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/service.h"

namespace marchland {
namespace {

/// The wheel's step grows with the length of a frame, so a slower rate would zoom in leaps.
constexpr int FRAME_RATE = 60;

}  // namespace

int Edit(const EditOptions& options) {
    if (!IsFolder(options.project)) Fail("there is no project folder \"{}\"", options.project);
    Runner runner(options.run, "Marchland map editor");
    Service<Application>().projectDataPath = std::filesystem::canonical(options.project) / "Assets";
    Engine::Current().targetFrameRate = FRAME_RATE;
    if (!editor::EnterEditorScene()) return EXIT_FAILURE;
    return runner.Run().value_or(EXIT_SUCCESS);
}

}  // namespace marchland
