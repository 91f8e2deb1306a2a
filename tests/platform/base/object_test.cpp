/*
 * Exercises the life of objects and of the callbacks that pass between them. Handles keep an
 * object alive, but one that has lost its last handle is freed between frames and not at once, so
 * the tests let go first, then call RunFrames, then compare the counts with those taken at the
 * start. Destroy ends an object whatever handles remain, and empties them. Events and callbacks
 * are changed or removed from within their own calls.
 */
#include "platform/base/object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/callback.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;

struct Thing : Object {
    Handle<Thing> other;
};

using Objects = EngineTest;

template <std::size_t SIZE>
struct Sized : Object {
    std::array<unsigned char, SIZE> bytes;
};

/// Objects of three sizes, the last too large for a block, each filled with a mark of its own.
std::vector<Handle<Object>> MakeMarked(int count) {
    std::vector<Handle<Object>> made;
    for (int i = 0; i < count; ++i) {
        // Only the low eight bits are kept, so the marks repeat after 256 rounds; round 256 is
        // marked 0 again.
        const auto mark = static_cast<unsigned char>(i);
        const auto add = [&]<std::size_t SIZE>(Handle<Sized<SIZE>> object) {
            object->bytes.fill(mark);
            made.emplace_back(std::move(object));
        };
        add(Make<Sized<40>>());
        add(Make<Sized<300>>());
        add(Make<Sized<600>>());
    }
    return made;
}

bool KeepsItsMark(const Object& object, unsigned char mark) {
    const auto all = [mark](const auto& bytes) { return std::ranges::count(bytes, mark) == std::ssize(bytes); };
    if (const auto* small = dynamic_cast<const Sized<40>*>(&object)) return all(small->bytes);
    if (const auto* middle = dynamic_cast<const Sized<300>*>(&object)) return all(middle->bytes);
    // The cast to a reference throws if the object is of none of the three sizes.
    return all(dynamic_cast<const Sized<600>&>(object).bytes);
}

TEST_F(Objects, LiveUntilTheirLastHandleGoesAndAreFreedBetweenFrames) {
    const std::size_t before = Object::LiveCount();
    Handle<Thing> first = Make<Thing>();
    first->other = Make<Thing>();
    // A plain pointer keeps nothing alive. It is still good after `first` is cleared because
    // nothing is freed before the next frame, which leaves time to take a new handle.
    Thing* second = first->other.Get();
    first = nullptr;
    const Handle<Thing> rescued = second;
    EXPECT_EQ(Object::LiveCount(), before + 2);
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), before + 1);
    EXPECT_TRUE(rescued);
}

TEST_F(Objects, NeverShareMemoryAndReuseWhatTheyFreed) {
    // Enough for several chunks.
    constexpr int COUNT = 20'000;
    std::vector<Handle<Object>> made = MakeMarked(COUNT);
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Each round adds three objects with one mark, so the object at index 7 carries mark 2.
        ASSERT_TRUE(KeepsItsMark(*made[i], static_cast<unsigned char>(i / 3))) << i;
    }
    const std::int64_t inUse = Object::BlockBytesInUse(), chunks = Object::ChunkBytes();
    if (chunks == 0) GTEST_SKIP() << "objects live in the sanitizers' memory in this build";
    // The two smaller sizes take at least 48 and 320 bytes each, which makes 7,360,000 for 20,000
    // rounds. The largest is left out of the sum because it does not live in blocks.
    EXPECT_GE(inUse, COUNT * (48 + 320));

    made.clear();
    RunFrames();
    EXPECT_LE(Object::BlockBytesInUse(), inUse - COUNT * (48 + 320));
    made = MakeMarked(COUNT);
    // The second batch has to fit into the memory the first gave back, without one more chunk.
    EXPECT_EQ(Object::ChunkBytes(), chunks);
    EXPECT_EQ(Object::BlockBytesInUse(), inUse);
}

TEST_F(Objects, AnOwnedOneLivesWithoutHandlesUntilDestroyed) {
    const std::size_t before = Object::LiveCount();
    Thing& owned = MakeOwned<Thing>();
    {
        // A handle that comes and goes leaves it alive too.
        const Handle<Thing> passing = &owned;
    }
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), before + 1);
    const Handle<Thing> later = &owned;
    owned.Destroy();
    RunFrames();
    EXPECT_FALSE(later);
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(Objects, EmptyTheirHandlesWhenDestroyed) {
    const Handle<Thing> made = Make<Thing>();
    // A handle to itself would keep the object alive for good if only handles were counted;
    // Destroy has to end it all the same.
    made->other = made;
    made->Destroy();
    Handle<Thing> local;
    {
        // Never made by Make: its handle must be emptied when the scope ends.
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
    // In the first Emit this listener removes the second before its turn, adds one that waits for
    // the next Emit, and fails, yet the third is still called. In the second Emit the added
    // listener destroys the event while it is being emitted. Hence 1, 3, 1, 3 and two errors on
    // the console.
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
    // Clearing the slot lets go of the very function that is running, and `word` is read after
    // that, so the call has to keep the function alive until it returns. The second call finds the
    // slot empty and does nothing, which leaves 40 characters and not 80.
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
