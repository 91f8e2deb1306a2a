#pragma once

#include <functional>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/math/vector.h"
#include "platform/scene/engine.h"
#include "support/console_capture.h"
#include "support/temp_folder.h"

namespace marchland {

/// A fresh engine with a persistent data folder of its own. An error line that the test did not take fails it.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void RunFrames(int count = 1, float seconds = 0.02f);
    /// Runs frames until the condition holds, giving workers and sockets their time. Fails after a minute of real time.
    void RunUntil(const std::function<bool()>& condition, float frameSeconds = 0.02f);
    /// Runs frames until there are error lines, and takes them.
    std::vector<std::string> AwaitErrors(float frameSeconds = 0.02f);

    ConsoleCapture console;
    TempFolder folder;
    Engine engine;
};

/// The text of the Error that the call throws; "no error" when it throws none.
std::string FailureOf(const std::function<void()>& call);

testing::Matcher<Vector3> Near(Vector3 expected, float tolerance = 1e-3f);

}  // namespace marchland

namespace glm {
void PrintTo(const vec3& vector, std::ostream* out);
}
