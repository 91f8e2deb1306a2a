#pragma once

namespace marchland {

/// While one lives, the graphics driver is given everything but the draw calls, so that only our own work is timed.
class WithoutDrawCalls {
public:
    WithoutDrawCalls();
    WithoutDrawCalls(const WithoutDrawCalls&) = delete;
    WithoutDrawCalls& operator=(const WithoutDrawCalls&) = delete;
    ~WithoutDrawCalls();
};

}  // namespace marchland
