#include "platform/base/object.h"

#include "platform/base/callback.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;

struct Thing : Object {
    Handle<Thing> other;
};

using Objects = EngineTest;

TEST_F(Objects, LiveUntilTheirLastHandleGoesAndAreFreedBetweenFrames) {
    const std::size_t before = Object::LiveCount();
    Handle<Thing> first = Make<Thing>();
    first->other = Make<Thing>();
    Thing* second = first->other.Get();
    first = nullptr;
    const Handle<Thing> rescued = second;
    EXPECT_EQ(Object::LiveCount(), before + 2);
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), before + 1);
    EXPECT_TRUE(rescued);
}

TEST_F(Objects, EmptyTheirHandlesWhenDestroyed) {
    const Handle<Thing> made = Make<Thing>();
    made->other = made;
    made->Destroy();
    Handle<Thing> local;
    {
        Thing thing;
        local = &thing;
    }
    RunFrames();
    EXPECT_FALSE(made);
    EXPECT_FALSE(local);
    EXPECT_EQ(FailureOf([&] { made->other = nullptr; }), "the Thing is missing or has been destroyed");
}

TEST_F(Objects, AnEventSurvivesListenersThatChangeItOrFail) {
    auto event = std::make_unique<Event<>>();
    std::vector<int> heard;
    Subscription second;
    event->Add([&] {
        heard.push_back(1);
        second = {};
        event->Add([&] { event.reset(); });
        Fail("first failed");
    });
    second = event->Subscribe([&] { heard.push_back(2); });
    const Subscription third = event->Subscribe([&] { heard.push_back(3); });

    event->Emit();
    ASSERT_TRUE(event);
    event->Emit();
    EXPECT_FALSE(event);
    EXPECT_THAT(heard, ElementsAre(1, 3, 1, 3));
    EXPECT_THAT(console.TakeErrors(), ElementsAre("first failed", "first failed"));
}

TEST_F(Objects, ACallbackMayClearItself) {
    std::string heard;
    Callback<> slot;
    slot = [&, word = std::string(40, 'x')] {
        slot = nullptr;
        heard += word;
    };
    slot();
    slot();
    EXPECT_EQ(heard.size(), 40u);
}

}  // namespace
}  // namespace marchland
