/*
 * Loads scenes over several frames, and calls the caller back only on success. EnterWorld() has
 * ABManager load the bundle, ToLoadScene() waits for its dependencies, and Load() polls the scene
 * until it is done. `_sceneId` is set when a scene is asked for, not when it is ready, so a
 * failure has to pass through Forget() before the same id can be entered again.
 */
#include "cameras/world_manager.h"

#include "cameras/camera_manager.h"
#include "core/bundles/ab_manager.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "core/services/routine_host.h"
#include "platform/assets/scene_load.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

std::string BundleOf(const std::string& scene) { return "scenes/" + scene + ".ab"; }

}  // namespace

void WorldManager::EnterWorld(int sceneId, Callback<int> callBack) {
    if (sceneId == _sceneId) return callBack(sceneId);
    _isInWorld = false;
    _sceneId = sceneId;

    const std::string name = std::to_string(sceneId);
    try {
        ABManager::Instance().LoadBundle(BundleOf(name), [=, this](Bundle*) {
            // The integer division takes the type from the thousands of the id: 3012 gives type 3.
            RoutineHost::Run(ToLoadScene(name, sceneId, static_cast<SceneType>(sceneId / 1000), callBack));
        });
    } catch (const Error&) {
        Forget(name);
        throw;
    }
}

void WorldManager::EnterSingleScene(const std::string& sceneName, Callback<const std::string&> callBack) {
    const std::optional<int> id = ParseInt(sceneName);
    if (!id) Fail("a scene's name must be its id, and \"{}\" is no number", sceneName);
    _sceneId = *id;
    RoutineHost::Run(LoadSingleScene(sceneName, std::move(callBack)));
}

Routine WorldManager::LoadSingleScene(std::string sceneName, Callback<const std::string&> callBack) {
    return Load(
        sceneName, "LoadScene Progress1 : ", [=] { callBack(sceneName); }, nullptr);
}

Routine WorldManager::ToLoadScene(std::string name, int sceneId, SceneType sceneType, Callback<int> callBack) {
    const auto enter = [=, this] {
        CameraManager::Instance().ActiveCamera(sceneType);
        // Set before the callback, so that code called from it already sees IsInWorld() as true.
        _isInWorld = true;
        callBack(sceneId);
    };
    // While this entry held a bundle whose file did not load, no later one would try the file again.
    const auto letGo = [=] { ABManager::Instance().DisposeAsset(BundleOf(name), name); };
    while (ABManager::Instance().AwaitsDependencies(BundleOf(name))) co_await NextFrame();
    Routine load = Load(name, "LoadScene Progress : ", enter, letGo);
    co_await std::move(load);
}

// `progressLabel` is a bare pointer that is read again after each suspension, so it must outlive
// the routine, as a string literal does.
Routine WorldManager::Load(std::string name, const char* progressLabel, Callback<> loaded, Callback<> failed) {
    const SceneLoad load(name);
    while (!load.IsDone()) {
        if (GlobalVars::Instance().DEBUG) GameLogger::Log(progressLabel + FormatFloat(load.Progress()));
        co_await NextFrame();
    }
    if (load.Failure().empty()) {
        loaded();
    } else {
        // First, since the scripts' error hook may well ask again.
        Forget(name);
        failed();
        Console::Error(fmt::format("cannot enter the scene {}: {}", name, load.Failure()));
    }
}

void WorldManager::Forget(const std::string& name) {
    // Another scene may have been asked for meanwhile: if 2001 fails after 3001 was requested,
    // `_sceneId` stays 3001. Zero stands for no scene.
    if (ParseInt(name) == _sceneId) _sceneId = 0;
}

}  // namespace marchland
