/*
 * Drives scene loads frame by frame: constructing a SceneLoad asks for the scene, and RunFrames or
 * RunUntil then lets the work advance while the tests read Progress, IsDone and Failure. The scene
 * in place has to stay whole until a load is done. A load that fails, is dropped or loses its
 * bundle must leave that scene and the count of live objects as they were.
 */
#include "platform/assets/scene_load.h"

#include "platform/assets/asset_test.h"

namespace marchland {
namespace {

using namespace testing;
using SceneLoadTest = AssetTest;

/// Objects named by their numbers, each pointing at the last, and then `more`.
std::string SceneOf(int count, const std::string& more = "") {
    std::string text = R"({"type": "Scene", "objects": [)";
    for (int i = 1; i <= count; ++i) {
        // Doubled braces are fmt's way to write single ones. The comma goes before each object but
        // the first, so `more` has to bring its own: SceneOf(2) names "1" and "2", both pointing
        // at "@2".
        text += fmt::format(R"({}{{"name": "{}", "components": [{{"type": "Pointer", "other": "@{}"}}]}})",
                            i > 1 ? "," : "", i, count);
    }
    return text + more + "]}";
}

TEST_F(SceneLoadTest, ALargeSceneTakesSeveralFramesAndAppearsWhole) {
    MakeBundle("big.ab", {{"big.scene", SceneOf(1200)}});
    const Handle<SceneObject> old = &SceneObject::New("Old");
    const SceneLoad load("big");
    std::vector<float> progress;
    for (; !load.IsDone(); RunFrames()) {
        EXPECT_TRUE(old);
        EXPECT_EQ(Service<Scene>().Find("1"), nullptr);
        progress.push_back(load.Progress());
    }
    progress.push_back(load.Progress());
    // One value is taken before each RunFrames and one after the last, so five values mean that
    // the load took four.
    EXPECT_THAT(progress, ElementsAre(0, Gt(0), Gt(progress[1]), Gt(progress[2]), 1));
    EXPECT_FALSE(old);
    EXPECT_EQ(Service<Scene>().Name(), "big");
    EXPECT_TRUE(Service<Scene>().Find("1")->RequireComponent<Pointer>().wasFilledFirst);
}

TEST_F(SceneLoadTest, TheSceneAskedForLastStays) {
    MakeBundle("b.ab", {{"big.scene", SceneOf(1200)}, {"small.scene", SceneOf(1)}});
    // Both are asked for before a frame runs. The second is far smaller, so a rule that the last
    // to finish wins could leave "big" in place.
    const SceneLoad first("big"), second("small");
    RunUntil([&] { return first.IsDone() && second.IsDone(); });
    EXPECT_EQ(Service<Scene>().Name(), "small");
}

TEST_F(SceneLoadTest, AFailedOrDroppedLoadLeavesTheSceneAsItWas) {
    const std::string broken = R"(, {"name": "Bad", "components": [{"type": "Pointer", "note": "#absent"}]})";
    const Handle<Bundle> bundle = MakeBundle(
        "b.ab", {{"late.scene", SceneOf(600, broken)}, {"text.scene", "hello"}, {"big.scene", SceneOf(1200)}});
    LoadSceneDocument("start", SceneOf(2));
    const std::size_t before = LiveObjects();

    const std::pair<std::string, std::string> cases[] = {
        {"absent", "no loaded bundle holds"},
        {"text", "b.ab#text.scene: not a JSON document"},
        {"late", "b.ab#late.scene: @Bad: Pointer: note: there is no asset"},
    };
    for (const auto& [name, complaint] : cases) {
        const SceneLoad load(name);
        RunUntil([&] { return load.IsDone(); });
        EXPECT_THAT(load.Failure(), AllOf(HasSubstr('"' + name + '"'), HasSubstr(complaint)));
    }
    {
        const SceneLoad dropped("big");
        // Two frames are too few for 1200 objects, so the load is dropped at the brace while half
        // done.
        RunFrames(2);
    }
    RunFrames(5);
    EXPECT_EQ(LiveObjects(), before);

    const SceneLoad orphan("big");
    RunFrames(2);
    bundle->Destroy();
    RunFrames();
    EXPECT_THAT(orphan.Failure(), HasSubstr("unloaded"));
    EXPECT_EQ(Service<Scene>().Name(), "start");
}

}  // namespace
}  // namespace marchland
