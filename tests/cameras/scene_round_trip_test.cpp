/*
 * Travels back and forth between two scenes and checks that neither live objects nor allocated
 * bytes grow. Each scene holds a component that refers to a text of 100,000 bytes in a bundle of
 * its own, which the scene's bundle depends on. A trip enters the new scene, runs the loads and
 * only then disposes of the old scene's bundle.
 */
#include <malloc.h>

#include "cameras/camera_manager.h"
#include "cameras/world_manager.h"
#include "core/bundles/ab_test.h"
#include "core/services/game_layers.h"
#include "platform/assets/asset.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

struct Sign final : Component {
    static void Describe(TypeTable<Sign>& type) { type.Name("Sign").Field<&Sign::text>("text"); }

    Handle<TextAsset> text;
};

class SceneRoundTripTest : public ABTest {
protected:
    SceneRoundTripTest() {
        RegisterType<Sign>();
        DefineGameLayers();
        CameraManager::Instance().InitializeCamera();
        Dependencies dependencies;
        for (const int id : {1001, 2001}) {
            const std::string texts = fmt::format("texts/{}.ab", id);
            const std::string post = R"({"components": [{"type": "Sign", "text": ")" + texts + R"(#long.txt"}]})";
            WriteBundle(folder.Path(), texts, {{"long.txt", std::string(100'000, 'x')}});
            WriteBundle(folder.Path(), BundleOf(id),
                        {{fmt::format("{}.scene", id), R"({"type": "Scene", "objects": [)" + post + "]}"}});
            dependencies[BundleOf(id)] = {texts};
        }
        InitBundles(dependencies);
    }

    static std::string BundleOf(int id) { return fmt::format("scenes/{}.ab", id); }

    void Travel(int from, int to) {
        WorldManager::Instance().EnterWorld(to, {});
        RunLoads(6);
        bundles.DisposeBundle(BundleOf(from));
        ASSERT_EQ(Service<Scene>().Name(), std::to_string(to));
        // The old bundle is gone by now, so this shows that its disposal did not take the new
        // scene's text along.
        ASSERT_TRUE(Service<Scene>().FindFirst<Sign>()->text);
    }

    void GoBackAndForth(int times) {
        // A failed ASSERT in Travel returns only from Travel, so the loop has to ask for the
        // failure itself to stop.
        for (int i = 0; i < times && !HasFatalFailure(); ++i) {
            Travel(1001, 2001);
            Travel(2001, 1001);
        }
        RunFrames();
    }
};

TEST_F(SceneRoundTripTest, MemoryStaysFlat) {
    // These first trips fill caches and other one-time allocations before the counts are taken.
    // After that, even one text left behind would exceed the 32,000 bytes of tolerance.
    GoBackAndForth(20);
    const std::size_t objects = Object::LiveCount();
    const std::size_t bytes = mallinfo2().uordblks;
    GoBackAndForth(200);
    EXPECT_EQ(Object::LiveCount(), objects);
    // The allocator's own caches come and go within this.
    EXPECT_LE(mallinfo2().uordblks, bytes + 32'000);
}

}  // namespace
}  // namespace marchland
