#pragma once

#include "platform/base/event.h"
#include "platform/base/service.h"
#include "platform/graphics/graphics.h"

namespace marchland {

/// The graphics device, for this folder alone. A service that exists from the moment the context is first needed.
class Gpu {
public:
    Gpu();

    GraphicsInfo info;
    RenderCounters thisFrame;
    RenderCounters lastFrame;
    std::int64_t bytesInUse = 0;
    std::int64_t objectsInUse = 0;

private:
    Subscription _frameEnd;
};

/// Must come before any call of OpenGL.
inline void RequireGpu() { Service<Gpu>(); }

}  // namespace marchland
