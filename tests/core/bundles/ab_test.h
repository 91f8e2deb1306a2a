#pragma once

#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/services/routine_host.h"
#include "support/bundle_files.h"
#include "support/engine_test.h"

namespace marchland {

/// An engine whose bundle manager is ticked every frame, as in the game, and finds its bundles in `folder`.
class ABTest : public EngineTest {
protected:
    using Dependencies = std::map<std::string, std::vector<std::string>>;

    ABTest() {
        FileUtil::Instance().SetSearchPath({folder.Path() + "/"});
        RoutineHost::RequireInstance().GetSceneObject().KeepAcrossScenes();
        SceneObject& ticker = SceneObject::New("Bundle ticker");
        ticker.AddComponent<Ticker>();
        ticker.KeepAcrossScenes();
    }

    /// Writes the manifest, and waits for Init() to call back.
    void InitBundles(Dependencies dependencies = {}) {
        WriteManifest(folder.Path(), std::move(dependencies));
        bool ready = false;
        bundles.Init([&] { ready = true; });
        RunUntil([&] { return ready; });
    }

    /// Runs frames in each of which every file asked for before has arrived. Two answer a request.
    void RunLoads(int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            BundleLoad::WaitForAll();
            RunFrames();
        }
    }

    /// The bundle's reference count; -1 when it is not loaded.
    int References(const std::string& name) const {
        const ABEntity* entity = bundles.FindEntity(name);
        return entity ? entity->KRVTGetBundleRef() : -1;
    }

    ABManager& bundles = ABManager::Instance();

private:
    class Ticker final : public Component {
        void OnFrame() override { ABManager::Instance().Update(); }
    };
};

}  // namespace marchland
