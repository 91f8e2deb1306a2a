/*
 * Runs the vegetation manager through frames and bundle loads, and checks the scene, the picture,
 * the log and the bundles it holds. A test plants its tiles first, because StartVegetation gives
 * the manager the tiles written so far, then moves the view and lets frames or loads run. Objects
 * in use hang under tile_active, and those kept for reuse under tile_unactive. RunFrames can leave
 * loads waiting, so the tests call Settle or RunLoads before they expect the tiles of a new view.
 */
#include <cstring>

#include "rendering/tiles/render_request.h"
#include "rendering/world_map_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class StreamingTest : public WorldMapTest {
protected:
    // Looks the root up on each call, because a test destroys StaticObjs and goes on with the one
    // made after it.
    static std::vector<Transform*> Under(const std::string& root) {
        return Service<Scene>().Find("StaticObjs")->GetTransform().Find(root)->Children();
    }
    static std::vector<Transform*> Shown() { return Under("tile_active"); }
    static std::vector<Transform*> Hidden() { return Under("tile_unactive"); }

    /// The x of each shown object.
    static std::vector<float> Places() {
        std::vector<float> places;
        for (const Transform* object : Shown()) {
            if (object->GetSceneObject().IsActiveInScene()) places.push_back(object->Position().x);
        }
        return places;
    }

    /// One tree in the middle of each of the first tiles of row 0.
    void PlantRow(int tiles) {
        for (int x = 0; x < tiles; ++x) Plant(x, {At(x * 10.0f + 5, 5)});
    }
    void Settle() { RunLoads(5); }
};

TEST_F(StreamingTest, RequestsTilesInViewWithinTheBudgetAndLeavesMaskedOnesOut) {
    PlantRow(7);
    std::erase(tileIds, 1);
    SceneTreeGrassManager& vegetation = StartVegetation();
    vegetation._fpsABNums = 2;
    vegetation.SetVisibleMask(std::array{2}, true, false);
    // From x 30 at height 29 the view covers 1 to 59, tiles 0 to 5. Tile 1 is not in the manager's
    // list and 2 is masked, which leaves 0, 3, 4 and 5 for two loads at a time.
    Look(30, 5, 29);
    RunFrames();
    EXPECT_EQ(vegetation.GetCurWaitingLoadingABNum(), 2);

    RunLoads(8);
    EXPECT_EQ(vegetation.GetCurWaitingLoadingABNum(), 0);
    EXPECT_THAT(Places(), UnorderedElementsAre(5, 35, 45, 55));
    for (const int unwanted : {1, 2, 6}) EXPECT_EQ(References(TileBundle(unwanted)), -1);

    // This mask replaces the first one: tile 0 goes, and tile 2 is let in and loaded.
    vegetation.SetVisibleMask(std::array{0}, false, true);
    Settle();
    EXPECT_THAT(Places(), UnorderedElementsAre(25, 35, 45, 55));
}

TEST_F(StreamingTest, ABadRecordIsReportedOnceAndFreesItsRequest) {
    PlantRow(5);
    // Three ways to be bad, written over the good tiles of PlantRow: bytes that are no bundle, a
    // record of another type, and a record whose id is not its tile's.
    folder.Write(TileBundle(0), "no bundle");
    WriteBundle(folder.Path(), TileBundle(1), {{"tile.asset", R"({"type": "StaticShadowConfig", "id": 1})"}});
    WriteBundle(folder.Path(), TileBundle(2), {{"tile.asset", R"({"type": "SceneTreeGrassTileConfig", "id": 3})"}});
    // With one load at a time, a bad tile that kept its request would hold up tiles 3 and 4 for
    // good.
    StartVegetation()._fpsABNums = 1;
    Look(25, 5, 24);
    RunLoads(20);
    EXPECT_THAT(Places(), UnorderedElementsAre(35, 45));
    EXPECT_THAT(console.TakeErrors(),
                ElementsAre(HasSubstr("0_0.ab"), HasSubstr("No asset tile.asset in bundle 0_0.ab"),
                            HasSubstr("0_1.ab is not a SceneTreeGrassTileConfig"), HasSubstr("0_2.ab is not")));
    for (const int bad : {0, 1, 2}) EXPECT_EQ(References(TileBundle(bad)), -1);
}

TEST_F(StreamingTest, RecoversWhenAScriptCancelsRequestsUnloadsBundlesOrMeddlesWithObjects) {
    PlantRow(1);
    StartVegetation();
    // Leaves the tile's load under way, so that the first case hits a request and not a finished
    // bundle.
    RunFrames();
    const std::function<void()> mischiefs[] = {
        [&] { bundles.DisposeBundle(TileBundle(0)); },
        [&] { bundles.DisposeAllBundle(); },
        [&] { Shown().front()->GetSceneObject().SetActive(false); },
        [&] { Shown().front()->GetSceneObject().Destroy(); },
        [&] { Service<Scene>().Find("StaticObjs")->Destroy(); },
    };
    for (const auto& mischief : mischiefs) {
        mischief();
        Settle();
        // The pixel would miss a second object in the same place, and the count an inactive one.
        EXPECT_THAT(ColorAt(Picture(), {5, 0, 5}), IsColor(GREEN)) << "case " << &mischief - mischiefs;
        EXPECT_THAT(Shown(), SizeIs(1));
    }
}

TEST_F(StreamingTest, ObjectsAreSharedPlacedAndReused) {
    // The two trees coincide, and tiles 0 and 1 list the same rock, id 10. Each pair makes one
    // object, hence the places 5 and 10.
    Plant(0, {At(5, 5), At(5, 5)}, {At(10, 5)});
    Plant(1, {}, {At(10, 5)});
    Plant(5, {Compose({55, 1, 5}, FromEuler({0, 30, 0}), {2, 3, 4})});
    SceneTreeGrassManager& vegetation = StartVegetation();
    Look(10, 5);
    Settle();
    ASSERT_THAT(Places(), UnorderedElementsAre(5, 10));
    const Transform* tree = Shown()[Places()[0] == 5 ? 0 : 1];

    Look(55, 5);
    RunFrames();
    ASSERT_THAT(Hidden(), SizeIs(2));
    EXPECT_EQ(tree->GetSceneObject().Layer(), 3);
    Settle();
    // The same object comes back for another tile, so its whole placement must be written anew and
    // not only its position.
    EXPECT_THAT(Shown(), ElementsAre(tree));
    EXPECT_THAT(tree->Position(), Near({55, 1, 5}));
    EXPECT_THAT(tree->Angles(), Near({0, 30, 0}));
    EXPECT_THAT(tree->LocalScale(), Near({2, 3, 4}));
    EXPECT_EQ(tree->GetSceneObject().Layer(), vegetation._staticShadowCasterLayer);

    vegetation.SetEnabled(false);
    EXPECT_THAT(Places(), IsEmpty());
    EXPECT_THAT(Hidden(), IsEmpty());
    vegetation.SetEnabled(true);
    EXPECT_THAT(Places(), ElementsAre(55));
    vegetation.DestroyNow();
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(StreamingTest, TreesStandWhereTheRecordSaysAlsoUnderARootThatAScriptMoved) {
    Plant(0, {Compose({5, 1, 5}, FromEuler({0, 30, 0}), {2, 3, 4})});
    StartVegetation();
    Look(5, 5);
    Settle();
    ASSERT_THAT(Shown(), SizeIs(1));
    Transform& root = Service<Scene>().Find("StaticObjs")->GetTransform();
    root.SetPosition({0, 100, 0});
    // A quarter turn about y takes (x, z) to (z, -x), so the tree at (5, 1, 5) lands on x 5 and z
    // -5, and 100 higher.
    root.SetAngles({0, 90, 0});
    // The tree goes with its root, until an update places the trees again.
    EXPECT_THAT(Shown()[0]->Position(), Near({5, 101, -5}));

    // Going away and back makes an update place the tree again, in world terms although the root
    // is still moved.
    Look(55, 5);
    Settle();
    Look(5, 5);
    Settle();
    ASSERT_THAT(Shown(), SizeIs(1));
    const Transform& tree = *Shown()[0];
    EXPECT_THAT(tree.Position(), Near({5, 1, 5}));
    EXPECT_THAT(tree.Angles(), Near({0, 30, 0}));
}

TEST_F(StreamingTest, ReleasingTilesOutOfViewDestroysTheHiddenObjectsInObjectModeOnly) {
    PlantRow(1);
    SceneTreeGrassManager& vegetation = StartVegetation();
    Settle();
    vegetationSwitches._useGpuInstancingNew = true;
    Settle();
    ASSERT_THAT(Hidden(), SizeIs(1));
    vegetation.DisposeOutViewAB();
    EXPECT_THAT(Hidden(), SizeIs(1));

    // No frame runs between the switch and the call, so the object is still hidden when the call
    // comes.
    vegetationSwitches._useGpuInstancingNew = false;
    vegetation.DisposeOutViewAB();
    EXPECT_THAT(Hidden(), IsEmpty());
}

TEST_F(StreamingTest, PanningBackAndForthShowsExactlyTheTreesInView) {
    constexpr int TILES = 8;
    for (int x = 0; x < TILES; ++x) {
        Plant(x, {At(x * 10.0f + 2, 5), At(x * 10.0f + 5, 5), At(x * 10.0f + 8, 5), At(x * 10.0f + 5, 5)});
    }
    StartVegetation();
    // The view reaches 9 units to each side, so it covers the tiles from (x - 9) / 10 to (x + 9) / 10. From 65 to 75
    // a tile only leaves, and the batch that it shares with the others only shrinks.
    for (const float x : {15.0f, 25.0f, 45.0f, 35.0f, 65.0f, 75.0f, 45.0f, 15.0f, 75.0f, 5.0f}) {
        Look(x, 5, 9);
        Settle();
        std::vector<float> expected;
        // At x 15 this gives tiles 0 to 2. At 5 the floor of -0.4 is -1, and at 75 that of 8.4 is
        // 8, both off the row, hence the limits.
        for (int tile = std::max(0, FloorToInt((x - 9) / 10)); tile <= std::min(TILES - 1, FloorToInt((x + 9) / 10));
             ++tile) {
            for (const float offset : {2.0f, 5.0f, 8.0f}) expected.push_back(tile * 10.0f + offset);
        }
        std::vector<float> places = Places();
        std::ranges::sort(places);
        EXPECT_EQ(places, expected) << "at " << x;
        // Places skips inactive objects, so the count also catches one left behind under
        // tile_active.
        EXPECT_EQ(Shown().size(), expected.size()) << "at " << x;
    }
}

TEST_F(StreamingTest, TheCastOverrideReachesShownObjectsOnRequest) {
    Plant(0, {At(4, 5)}, {At(6, 5)});
    SceneTreeGrassManager& vegetation = StartVegetation();
    Settle();
    using enum ShadowCasting;
    const int caster = vegetation._staticShadowCasterLayer, world = Service<Layers>().Find("World");
    // Each case starts from what the last one left. Status 3 moves both objects to layer 0, and 7
    // must bring their own layers back.
    const std::pair<int, std::vector<std::pair<int, ShadowCasting>>> cases[] = {
        {1, {{caster, Off}, {world, Off}}},
        {2, {{caster, On}, {world, On}}},
        {3, {{0, On}, {0, Off}}},
        {7, {{caster, TwoSided}, {world, TwoSided}}},
    };
    for (const auto& [status, expected] : cases) {
        vegetationSwitches._castShadowStatus = status;
        vegetation.UpdateLastFrameStaticObjShadowFlag();
        std::vector<std::pair<int, ShadowCasting>> seen;
        for (const Transform* shown : Shown()) {
            const SceneObject& object = shown->GetSceneObject();
            seen.emplace_back(object.Layer(), object.RequireComponent<MeshRenderer>().casting);
        }
        EXPECT_EQ(seen, expected) << "status " << status;
    }
}

TEST_F(StreamingTest, BothModesGiveTheSamePictureAndObeyTheSwitches) {
    // One tree is turned and stretched unevenly, so that two modes which place it differently give
    // different pictures.
    Plant(0, {At(3, 3), Compose({7, 0, 7}, FromEuler({10, 30, 0}), {2, 1, 3})}, {At(10, 5)});
    Plant(1, {At(14, 2)}, {At(10, 5)});
    StartVegetation(true);
    Look(10, 5, 9);
    Settle();
    for (const auto& [grass, big] : {std::pair(true, true), {false, true}, {true, false}}) {
        vegetationSwitches._openGrass = grass;
        vegetationSwitches._openSceneStaticObj = big;
        vegetationSwitches._useGpuInstancingNew = false;
        const Image objects = Picture();
        vegetationSwitches._useGpuInstancingNew = true;
        const Image instanced = Picture();
        EXPECT_THAT(Shown(), IsEmpty());
        EXPECT_THAT(ColorAt(instanced, {14, 0, 2}), IsColor(grass ? GREEN : BLACK));
        EXPECT_THAT(ColorAt(instanced, {10, 0, 5}), IsColor(big ? BLUE : BLACK));
        // Byte for byte, so even a rounding difference in one colour channel fails.
        EXPECT_EQ(std::memcmp(objects.Data(), instanced.Data(), objects.ByteCount()), 0);
    }
}

TEST_F(StreamingTest, ABatchThatCannotBeDrawnIsLoggedWhileTheCountLastsAndSparesTheOthers) {
    // Mesh id 8 has a level without a material, and 9 has no level group at all. The good mesh id
    // 1 comes last, so it shows only if the failures do not stop the rest.
    WriteTile(
        0, "SceneTreeGrassTileConfig",
        fmt::format(R"(
        "meshLods": [{{"meshId": 1, "lodGroup": "props.ab#tree.asset"}}, {{"meshId": 8, "lodGroup": "#bare.asset"}}],
        "allPos": [{{"meshId": 8, "matrixArray": [{0}]}}, {{"meshId": 9, "matrixArray": [{0}]}},
                   {{"meshId": 1, "matrixArray": [{0}]}}])",
                    JsonOf({At(5, 5)})),
        {{"bare.asset", R"({"type": "SceneTreeGrassLodGroup", "lods": [{"level": 1, "mesh": "builtin#cube"}]})"}});
    StartVegetation()._errorLogCount = 2;
    RunLoads(10);
    EXPECT_THAT(Places(), ElementsAre(5));
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("mesh id 8"), HasSubstr("mesh id 8")));
}

TEST_F(StreamingTest, OnlyAChangeOfTheDrawnTilesAsksForAShadowRender) {
    PlantRow(1);
    StartVegetation();
    Settle();
    ShadowMapRequest& request = Service<ShadowMapRequest>();
    EXPECT_FALSE(request.Advance(0.75f));
    EXPECT_TRUE(request.Advance(0.25f));
    // The view now covers 1.5 to 9.5, still tile 0 alone, so the drawn tiles stay the same.
    Look(5.5f, 5);
    Settle();
    EXPECT_FALSE(request.Advance(10));
}

TEST_F(StreamingTest, ASecondFlightLeavesNothingMoreBehindThanTheFirst) {
    PlantRow(8);
    SceneTreeGrassManager& vegetation = StartVegetation();
    const auto fly = [&] {
        // Out and back over the row: x goes from 5 to 75 and back to 5, so tile 0 is the last in
        // view and its bundle the one tile bundle still held.
        for (int step = -7; step <= 7; ++step) {
            Look(75.0f - 10 * std::abs(step), 5);
            Settle();
            vegetation.DisposeOutViewAB();
            EXPECT_THAT(ColorAt(Picture(), view.GetTransform().Position() * Vector3(1, 0, 1)), IsColor(GREEN));
        }
        for (const int id : tileIds) EXPECT_EQ(References(TileBundle(id)), id == 0 ? 1 : -1);
        return std::pair(Object::LiveCount(), Graphics::DeviceBytes());
    };
    // The first flight may create things that are kept for good, so its end and not its start is
    // the baseline.
    const auto afterFirst = fly();
    EXPECT_EQ(fly(), afterFirst);
}

TEST_F(StreamingTest, WithNoCameraItSaysSoOnceAndWaits) {
    view.GetSceneObject().DestroyNow();
    PlantRow(1);
    StartVegetation();
    Settle();
    EXPECT_THAT(console.TakeErrors(), ElementsAre("相机空值"));
    EXPECT_EQ(References(TileBundle(0)), -1);
}

}  // namespace
}  // namespace marchland
