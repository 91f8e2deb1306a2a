/*
 * Drives an engine frame by frame and checks at the end of a test that no error line is left over.
 * RunUntil is the base of the waiting: it alternates frames with short sleeps, and AwaitErrors
 * gives it a condition that takes the lines. Lines taken in this way no longer count against the
 * test.
 */
#include "support/engine_test.h"

#include <thread>

#include "platform/device/application.h"

void glm::PrintTo(const vec3& vector, std::ostream* out) {
    *out << fmt::format("({}, {}, {})", vector.x, vector.y, vector.z);
}

namespace marchland {
namespace {

MATCHER_P2(IsWithin, tolerance, expected, "") { return glm::distance(arg, expected) <= tolerance; }

}  // namespace

EngineTest::EngineTest() { Service<Application>().persistentDataPath = folder.Path(); }

EngineTest::~EngineTest() { EXPECT_THAT(console.TakeErrors(), testing::IsEmpty()) << "unexpected error lines"; }

void EngineTest::RunFrames(int count, float seconds) {
    for (int frame = 0; frame < count; ++frame) engine.RunFrame(seconds);
}

void EngineTest::RunUntil(const std::function<bool()>& condition, float frameSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(1);
    // The condition is asked before the first frame, so one that holds already runs none.
    while (!condition()) {
        if (steady_clock::now() > deadline) Fail("the condition never came to hold");
        engine.RunFrame(frameSeconds);
        std::this_thread::sleep_for(microseconds(200));
    }
}

std::vector<std::string> EngineTest::AwaitErrors(float frameSeconds) {
    std::vector<std::string> errors;
    // The condition itself takes the lines and keeps them in `errors`, as a second call would no
    // longer find them.
    RunUntil([&] { return !(errors = console.TakeErrors()).empty(); }, frameSeconds);
    return errors;
}

std::string FailureOf(const std::function<void()>& call) {
    // Only an Error becomes text; an exception of another type passes through to the caller.
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

testing::Matcher<Vector3> Near(Vector3 expected, float tolerance) { return IsWithin(tolerance, expected); }

}  // namespace marchland
