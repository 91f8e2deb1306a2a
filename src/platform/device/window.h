#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"

namespace marchland {

/// The place where pictures go, with its OpenGL ES 3 context. A service. Unless Open() came first, the first use of
/// the context makes one that needs no display.
class Window {
public:
    Window();
    ~Window();

    /// Opens a resizable window of the Screen's size, which from then on feeds the Screen, the Input and the
    /// Application's events, and makes the engine quit when it is closed. With no display, an Error that says what to
    /// do.
    void Open(const std::string& title);
    bool IsOpen() const { return static_cast<bool>(_polling); }
    bool HasContext() const { return _surface != nullptr; }

    /// Makes the context if there is none, current on the main thread.
    void RequireContext();
    /// Shows what was drawn into the default framebuffer. Does nothing unless the window is open.
    void Present();

private:
    class Surface;

    std::unique_ptr<Surface> _surface;
    Subscription _polling;
};

}  // namespace marchland
