#include "core/bundles/ab_test.h"
#include "core/pool/object_pool_item.h"
#include "core/pool/object_pool_manager.h"
#include "platform/scene/scene.h"

namespace marchland {
namespace {

using namespace testing;

class ObjectPoolTest : public ABTest {
protected:
    ObjectPoolTest() {
        const std::string sleeping = R"({"type": "Template", "object": {"name": "Unit", "active": false}})";
        WriteBundle(folder.Path(), "units", {{"Scout", sleeping}, {"Archer", sleeping}, {"note.txt", ""}});
        InitBundles();
    }

    void Ask(const std::string& name, float aliveTime = 100) {
        pool.GetObjFromPool("units", name, aliveTime, [this](SceneObject* object) { taken.emplace_back(object); });
    }
    std::vector<std::string> TakenNames() const {
        std::vector<std::string> names;
        for (const Handle<SceneObject>& object : taken) names.push_back(object ? object->name : "gone");
        return names;
    }

    ObjectPoolManager& pool = ObjectPoolManager::GetInstance();
    std::vector<Handle<SceneObject>> taken;
};

TEST_F(ObjectPoolTest, AnObjectOutlivesItsSceneRecyclesItselfAndIsReused) {
    Ask("Scout", 1);
    RunLoads();
    ASSERT_THAT(TakenNames(), ElementsAre("poolItem0"));
    const Handle<SceneObject> scout = taken[0];
    Service<Scene>().Replace("next", {});
    scout->GetTransform().SetParent(&SceneObject::New("Squad").GetTransform());
    RunFrames(9, 0.1f);
    EXPECT_TRUE(scout->IsActiveInScene());
    RunFrames(1, 0.1f);
    EXPECT_FALSE(scout->IsActive());

    Ask("Scout", 2);
    EXPECT_THAT(TakenNames(), ElementsAre("poolItem0", "poolItem0"));
    EXPECT_EQ(scout->GetTransform().Parent(), nullptr);
    EXPECT_EQ(References("units"), 1);
    RunFrames(19, 0.1f);
    EXPECT_TRUE(scout->IsActiveInScene());
}

TEST_F(ObjectPoolTest, IdleObjectsComeBackInOrderUnlessTheyWereDestroyed) {
    for (int i = 0; i < 4; ++i) Ask("Scout", 1);
    RunLoads();
    const auto scouts = std::exchange(taken, {});
    for (int i : {2, 3, 1}) scouts[i]->RequireComponent<ObjectPoolItem>().Recycle();
    pool.RecycleObj(*scouts[0], "Scout");
    scouts[3]->Destroy();
    RunFrames(20, 0.1f);
    scouts[2]->Destroy();

    for (int i = 0; i < 3; ++i) Ask("Scout");
    EXPECT_THAT(TakenNames(), ElementsAre("poolItem1", "poolItem0", "poolItem4"));
}

TEST_F(ObjectPoolTest, ClearingDestroysObjectsAndCancelsCreations) {
    Ask("Scout");
    Ask("Archer");
    pool.ClearAll("Scout");
    RunLoads();
    for (const char* name : {"Archer", "Scout", "Scout"}) Ask(name);
    pool.RecycleObj(*taken[2], "Scout");
    pool.ClearAll("Scout");
    RunFrames();
    EXPECT_THAT(TakenNames(), ElementsAre("poolItem0", "poolItem1", "gone", "gone"));

    taken[0]->DestroyNow();
    pool.ClearAll();
    RunFrames();
    EXPECT_THAT(TakenNames(), Each("gone"));
}

TEST_F(ObjectPoolTest, WhatIsNoTemplateGetsAnErrorAndNoCallback) {
    Ask("Dragon");
    Ask("note.txt");
    RunLoads();
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("No asset Dragon"), HasSubstr("note.txt in bundle units")));
    EXPECT_THAT(taken, IsEmpty());
}

}  // namespace
}  // namespace marchland
