/*
 * Checks the tree of transforms and what is built on it: world poses, scene replacement and
 * searches, copying, reading fields from JSON, and tweens. Small described types stand in for game
 * components, with a resolver that turns names in a document into live objects by searching the
 * scene. Objects therefore have to exist before a document that names them is read.
 */
#include "platform/base/json.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/tweens.h"
#include "platform/scene/type_table.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::HasSubstr;

using Hierarchy = EngineTest;

Transform& NewTransform(const std::string& name, Transform* parent = nullptr) {
    return SceneObject::New(name, parent).GetTransform();
}

TEST_F(Hierarchy, AChildFollowsItsParentAndKeepsItsWorldPoseWhenMoved) {
    Transform& parent = NewTransform("parent");
    parent.SetPosition({5, 0, 0});
    parent.SetAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = NewTransform("child");
    child.SetPosition({9, 0, 0});
    Transform& leaf = NewTransform("leaf", &child);

    child.SetParent(&parent);
    // The child lies 4 along world x from its parent. The parent's yaw of 90 makes that its local
    // z, and its scale of 2 halves the distance.
    EXPECT_THAT(child.LocalPosition(), Near({0, 0, 2}));
    EXPECT_THAT(child.LocalAngles(), Near({0, 270, 0}));
    EXPECT_THAT(child.LocalScale(), Near({0.5f, 0.5f, 0.5f}));
    EXPECT_THAT(leaf.Position(), Near({9, 0, 0}));
    parent.SetAngles({});
    // With the parent unturned, the local offset of 2 along z becomes 4 in the world, and the leaf
    // comes along with the child.
    EXPECT_THAT(leaf.Position(), Near({5, 0, 4}));
    EXPECT_THAT(FailureOf([&] { parent.SetParent(&leaf); }), HasSubstr("its own ancestor"));

    // A world scale cannot be divided by zero, yet attaching to such a parent must not leave
    // infinities or NaNs behind.
    parent.SetLocalScale({});
    NewTransform("late").SetParent(&parent);
    EXPECT_TRUE(IsFinite(parent.GetChild(1).LocalPosition() + parent.GetChild(1).LocalScale()));
}

TEST_F(Hierarchy, AnyDepthIsWalkedWithoutRecursion) {
    Transform& root = NewTransform("root");
    Transform* leaf = &root;
    // A walk that called itself once per level could exhaust the stack on a chain this long.
    for (int depth = 0; depth < 100'000; ++depth) leaf = &NewTransform("link", leaf);
    root.SetPosition({1, 2, 3});
    EXPECT_THAT(leaf->Position(), Near({1, 2, 3}));
    const Handle<Transform> held = leaf;
    root.GetSceneObject().DestroyNow();
    EXPECT_FALSE(held);
}

TEST_F(Hierarchy, ASceneLoadSparesOnlyWhatIsKeptAndSearchesSeeOnlyWhatIsActive) {
    Scene& scene = Service<Scene>();
    Transform& kept = NewTransform("Keep");
    kept.GetSceneObject().KeepAcrossScenes();
    NewTransform("Gate", &kept).GetSceneObject().tag = "door";
    NewTransform("Tent");
    SceneObject* const roots[] = {&SceneObject::NewTemplate("Camp")};
    // A template stays out of searches until the scene takes it in as a root. After that the
    // search returns the very same object, not a copy.
    EXPECT_FALSE(scene.Find("Camp"));
    RunFrames();

    scene.Replace("2001", roots);
    EXPECT_EQ(Service<Clock>().SceneTime(), 0);
    EXPECT_FALSE(scene.Find("Tent"));
    EXPECT_EQ(scene.Find("Camp"), roots[0]);
    ASSERT_TRUE(scene.Find("Keep/Gate"));
    EXPECT_EQ(scene.FindWithTag("door"), scene.Find("Gate"));
    kept.GetSceneObject().SetActive(false);
    // Being under an inactive parent hides the gate from the scene's search, but not from a search
    // that starts at the parent itself.
    EXPECT_FALSE(scene.Find("Gate"));
    EXPECT_TRUE(kept.Find("Gate"));
}

struct Stop {
    // The described names are the keys expected in JSON, and they also appear in the paths of
    // failure messages.
    static void Describe(TypeTable<Stop>& type) { type.Name("Stop").Field<&Stop::place>("place"); }
    Handle<Transform> place;
};

struct Patrol : Component {
    static void Describe(TypeTable<Patrol>& type) {
        type.Name("Patrol").Field<&Patrol::speed>("speed").Field<&Patrol::stops>("stops");
    }
    void OnCreate() override { speedAtCreation = speed; }

    float speed = 1;
    std::vector<Stop> stops;
    // Left out of the description, so its value comes from OnCreate alone.
    float speedAtCreation = 0;
};

struct ByName : References {
    Handle<Object> Resolve(const std::string& name) override { return Service<Scene>().Find(name); }
};

TEST_F(Hierarchy, ACopyHasItsFieldsBeforeItIsCreatedAndRefersToItself) {
    RegisterType<Patrol>();
    Transform& guard = NewTransform("Guard");
    NewTransform("Post", &guard);
    Transform& well = NewTransform("Well");
    ByName references;
    // The component was created before this call, with its default speed of 1. A copy that
    // received its fields too late would likewise record 1 instead of 3.
    ReadFields(guard.GetSceneObject().AddComponent("Patrol"),
               Json::Parse(R"({"speed": 3, "stops": [{"place": "Post"}, {"place": "Well"}]})"), references);

    const SceneObject& copy = SceneObject::Copy(guard.GetSceneObject());
    const auto& patrol = copy.RequireComponent<Patrol>();
    EXPECT_EQ(patrol.speedAtCreation, 3);
    // A reference to something inside the copied tree is redirected to its counterpart in the
    // copy, while one that points outside keeps its target.
    EXPECT_EQ(patrol.stops.at(0).place.Get(), &copy.GetTransform().GetChild(0));
    EXPECT_EQ(patrol.stops.at(1).place.Get(), &well);
}

TEST_F(Hierarchy, AWrongFieldIsNamedByItsPath) {
    RegisterType<Patrol>();
    Component& patrol = SceneObject::New("Guard").AddComponent("Patrol");
    // The path runs from the outermost field inwards. In the third case the empty first stop is
    // acceptable, so the blame falls on [1].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sped": 1})", "sped: Patrol has no such field"},
        {R"({"speed": "fast"})", "speed: expected a number"},
        {R"({"stops": [{}, {"place": 4}]})", "stops: [1]: place: expected"},
        {R"({"stops": [{"place": {"type": "Patrol"}}]})", "a Patrol cannot stand on its own"},
    };
    ByName references;
    for (const auto& one : cases) {
        EXPECT_THAT(FailureOf([&] { ReadFields(patrol, Json::Parse(one.first), references); }), HasSubstr(one.second));
    }
}

TEST_F(Hierarchy, ATweenWaitsEasesAndCompletesUnlessKilled) {
    Transform& moved = NewTransform("moved");
    Transform& killed = NewTransform("killed");
    int updates = 0, completions = 0;
    Service<Tweens>().Move(moved, {{8, 0, 0}, 1, Ease::OutQuad, 0.5f, [&] { ++updates; }, [&] { ++completions; }});
    Service<Tweens>().Move(killed, {{8, 0, 0}, 1, Ease::Linear, 0, {}, [&] { ++completions; }});

    RunFrames(1, 0.25f);
    EXPECT_EQ(updates, 0);
    Service<Tweens>().Kill(killed);
    RunFrames(3, 0.25f);
    // One second has passed, of which 0.5 was delay, so the move is half way in time. OutQuad
    // gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * 8 = 6.
    EXPECT_THAT(moved.Position(), Near({6, 0, 0}));
    RunFrames(4, 0.25f);
    // Compared exactly, because a finished tween has to land on its target without rounding error.
    EXPECT_EQ(moved.Position(), Vector3(8, 0, 0));
    // Killed after a quarter of its way, it stays at 2 and does not report completion.
    EXPECT_THAT(killed.Position(), Near({2, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
}

}  // namespace
}  // namespace marchland
