/*
 * Checks which RoutineHost survives when scenes bring two copies, a persistent one or none. Load
 * builds a scene out of fresh templates and returns handles. A test then runs frames, after which
 * the handle of a destroyed copy tests false.
 */
#include "core/services/routine_host.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SceneSingletonTest : public EngineTest {
protected:
    /// Loads a scene with a routine host for each flag, which is its `Persistent`.
    static std::vector<Handle<RoutineHost>> Load(std::initializer_list<bool> placed) {
        std::vector<Handle<RoutineHost>> hosts;
        std::vector<SceneObject*> roots;
        for (const bool persistent : placed) {
            roots.push_back(&SceneObject::NewTemplate("Placed"));
            hosts.emplace_back(&roots.back()->AddComponent<RoutineHost>())->Persistent = persistent;
        }
        Service<Scene>().Replace("Scene", roots);
        return hosts;
    }
};

TEST_F(SceneSingletonTest, OfTwoCopiesTheFirstIsKeptWithOneWarning) {
    const auto hosts = Load({false, false});
    // The first copy already answers here, before a frame has run, while the second goes during
    // the frames below.
    EXPECT_EQ(RoutineHost::Instance(), hosts[0].Get());
    RunFrames();
    EXPECT_FALSE(hosts[1]);
    // Losing the spare copy is enough to make this true, though the kept one still answers.
    EXPECT_TRUE(RoutineHost::Destroyed());
    EXPECT_EQ(&RoutineHost::RequireInstance(), hosts[0].Get());
    EXPECT_THAT(console.Lines(LogType::Warning), ElementsAre(HasSubstr("\"RoutineHost\"")));
}

TEST_F(SceneSingletonTest, APersistentCopyOutlivesItsSceneAndLaterCopies) {
    const Handle<RoutineHost> kept = Load({true})[0];
    for (const bool persistent : {false, true}) {
        const Handle<RoutineHost> later = Load({persistent})[0];
        RunFrames();
        // The later copy loses whether or not it is persistent itself.
        EXPECT_FALSE(later);
        EXPECT_EQ(&RoutineHost::RequireInstance(), kept.Get());
    }
}

TEST_F(SceneSingletonTest, OneMadeOnDemandGoesWithItsSceneForGood) {
    RoutineHost::Instance()->Touch();
    EXPECT_NE(Service<Scene>().Find("RoutineHost"), nullptr);
    Load({});
    // Once the scene that held it is replaced, asking again makes no second host.
    EXPECT_EQ(RoutineHost::Instance(), nullptr);
    EXPECT_THAT(Service<Scene>().Roots(), testing::IsEmpty());
    EXPECT_THAT(FailureOf([] { RoutineHost::RequireInstance(); }), HasSubstr("RoutineHost"));
}

}  // namespace
}  // namespace marchland
