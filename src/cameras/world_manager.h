#pragma once

#include <string>

#include "cameras/scene_type.h"
#include "core/services/singleton.h"
#include "platform/base/callback.h"
#include "platform/scene/routine.h"

namespace marchland {

/// Enters scenes by id. Entries are not queued: two that overlap each finish in their own time. One that fails gets a
/// console error naming the scene and no callback, and can be asked for again.
class WorldManager final : public Singleton<WorldManager> {
public:
    /// Loads the bundle "scenes/<id>.ab" and the scene in it, activates the camera of the scene's type, and calls back.
    /// For the id that was asked for last it only calls back, at once, even while that scene is still loading.
    void EnterWorld(int sceneId, Callback<int> callBack = {});
    /// Loads a scene from a bundle that is loaded already, and touches no camera. An Error unless the name is a number.
    void EnterSingleScene(const std::string& sceneName, Callback<const std::string&> callBack = {});
    Routine LoadSingleScene(std::string sceneName, Callback<const std::string&> callBack);
    /// Only clears IsInWorld().
    void DisposeScene(SceneType) { _isInWorld = false; }

    /// The last entry has completed, and no disposal followed.
    bool IsInWorld() const { return _isInWorld; }
    /// Scripts read it, but nothing ever sets it.
    bool EnteringWorld() const { return false; }

private:
    Routine ToLoadScene(std::string name, int sceneId, SceneType sceneType, Callback<int> callBack);
    /// Waits for the scene, and then runs one of the two callbacks.
    Routine Load(std::string name, const char* progressLabel, Callback<> loaded, Callback<> failed);
    void Forget(const std::string& name);

    bool _isInWorld = false;
    int _sceneId = 0;
};

}  // namespace marchland
