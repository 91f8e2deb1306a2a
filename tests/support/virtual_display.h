#pragma once

#include "support/process.h"

namespace marchland {

/// An X server of its own, on a free display, whose pointer and keyboard a test works through xdotool.
/// Points are pixels from the top-left corner of the window that FindWindow() found.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    /// The command, set to open its window here.
    Command On(Command command) const;
    /// Waits until a program shows a window, and gives that the keyboard.
    void FindWindow();

    void MoveTo(int x, int y) const;
    /// Button 1 is the left and 3 the right; 4 and 5 turn the wheel.
    void Click(int x, int y, int button = 1) const;
    void Type(const std::string& text) const;
    /// "Return", "BackSpace", "ctrl+a".
    void Press(const std::string& key) const;
    void Resize(int width, int height) const;
    /// Asks the program to close the window, as a click on its cross would.
    void Close() const;
    /// Runs xdotool with any other arguments, and returns its output.
    std::string Xdotool(std::vector<std::string> arguments) const;

private:
    Process _server;
    std::string _display;
    std::string _window;
};

}  // namespace marchland
