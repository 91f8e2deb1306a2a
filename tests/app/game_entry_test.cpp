/*
 * Starts the game entry on a host that has no answers and checks that the failure is final: it is
 * reported once, and later frames do not go on to make the Lua services.
 */
#include "app/game_entry.h"

#include "core/script/lua_api.h"
#include "platform/device/host_activity.h"
#include "platform/lua/machine.h"
#include "platform/scene/scene_object.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A host that gives the empty answer to every event, which is no install version.
struct SilentHost final : HostActivity {
    std::string invokeSDK(const std::string&) override { return ""; }
    void invokeSDKOnMainThread(const std::string&) override {}
    std::optional<std::string> getAssetsFileBytes(const std::string&) override { return {}; }
    bool isFileExist(const std::string&) override { return false; }
    std::int64_t getAssetsFileSize(const std::string&) override { return 0; }
    Locale GetLocale() override { return {}; }
};

using GameEntryTest = EngineTest;

TEST_F(GameEntryTest, AStartUpThatFailsAtTheHostLeavesTheLuaHostUnmadeInLaterFrames) {
    // Attached before the component exists, so that start-up meets this host from the beginning.
    Service<Host>().Attach(std::make_shared<SilentHost>());
    SceneObject::New("GameEntry").AddComponent<GameEntry>();
    RunFrames(3);
    // Exactly one error after three frames, so the later frames neither try again nor fail in
    // another way.
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("getGameInfo")));
    EXPECT_EQ(ExistingService<LuaApi>(), nullptr);
    EXPECT_EQ(ExistingService<lua::Machine>(), nullptr);
}

}  // namespace
}  // namespace marchland
