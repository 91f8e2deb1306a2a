#include "support/virtual_display.h"

#include "platform/base/text.h"

namespace marchland {

// Without -noreset the server would start over, and refuse connections meanwhile, whenever its last client left.
VirtualDisplay::VirtualDisplay()
    : _server({{"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"}}) {
    _server.WaitForOutput("\n");
    _display = ":" + std::string(Trim(_server.Output()));
}

// Killed outright, the server would leave its socket behind.
VirtualDisplay::~VirtualDisplay() { _server.Kill(SIGTERM); }

Command VirtualDisplay::On(Command command) const {
    command.environment["DISPLAY"] = _display;
    command.environment["WAYLAND_DISPLAY"] = std::nullopt;
    command.environment["SDL_VIDEODRIVER"] = std::nullopt;
    // The desktop's message bus is no part of this display, and its library leaks when it has to search for one.
    command.environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:";
    return command;
}

void VirtualDisplay::FindWindow() {
    _window = Trim(Xdotool({"search", "--sync", "--onlyvisible", "--limit", "1", "--name", "."}));
    Xdotool({"windowfocus", "--sync", _window});
}

void VirtualDisplay::MoveTo(int x, int y) const {
    Xdotool({"mousemove", "--window", _window, std::to_string(x), std::to_string(y)});
}

void VirtualDisplay::Click(int x, int y, int button) const {
    MoveTo(x, y);
    Xdotool({"click", std::to_string(button)});
}

void VirtualDisplay::Type(const std::string& text) const { Xdotool({"type", "--", text}); }

void VirtualDisplay::Press(const std::string& key) const { Xdotool({"key", key}); }

void VirtualDisplay::Resize(int width, int height) const {
    Xdotool({"windowsize", "--sync", _window, std::to_string(width), std::to_string(height)});
}

void VirtualDisplay::Close() const {
    // This xdotool can only destroy a window, so the window manager's message is sent by hand.
    constexpr const char* SEND_REQUEST = R"py(
import ctypes as c, struct, sys
x = c.CDLL("libX11.so.6")
x.XOpenDisplay.restype = c.c_void_p
display, window, CLIENT_MESSAGE = c.c_void_p(x.XOpenDisplay(None)), int(sys.argv[1]), 33
protocols, delete = (x.XInternAtom(display, name, 0) for name in (b"WM_PROTOCOLS", b"WM_DELETE_WINDOW"))
event = struct.pack("iLiPLLil", CLIENT_MESSAGE, 0, 0, 0, window, protocols, 32, delete).ljust(192, b"\0")
x.XSendEvent(display, c.c_ulong(window), 0, c.c_long(0), event)
x.XCloseDisplay(display))py";
    OutputOf(On({{"python3", "-c", SEND_REQUEST, _window}}));
}

std::string VirtualDisplay::Xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    return OutputOf(On({std::move(arguments)}));
}

}  // namespace marchland
