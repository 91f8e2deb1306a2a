#include "platform/scene/off_thread.h"

#include <chrono>
#include <future>

#include "platform/base/service.h"

namespace marchland {

Routine OffThread(std::function<void()> work) {
    std::future<void> result = std::async(std::launch::async, std::move(work));
    const bool takesOneFrame = Service<OffThreadSwitches>().takesOneFrame;
    do {
        co_await NextFrame();
    } while (!takesOneFrame && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    result.get();
}

}  // namespace marchland
