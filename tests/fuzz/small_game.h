#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/engine.h"
#include "support/console_capture.h"
#include "support/temp_folder.h"

namespace marchland::fuzz {

/// The whole game, started as the program starts it, with a tiny screen and a package that holds next to nothing.
/// Its console is silent unless the environment has FUZZ_CONSOLE.
class SmallGame {
public:
    static constexpr const char* SCENE_BUNDLE = "scenes/2001.ab";

    SmallGame();

    /// Plays: from frame to frame a hand taps, drags, pinches, turns the wheel and types.
    void RunFrames(int count);
    /// Puts a file where the game looks for its resources.
    void Install(const std::string& name, std::string_view bytes);
    /// Makes the entries (see ArchiveOf) and a picture "a.png" the scene's bundle, enters the scene, and has the
    /// world camera look down on it. False when it cannot be entered.
    bool Enter(std::string_view entries);
    /// Takes away the scene's objects, the widgets and the bundles.
    void Clear();

    TempFolder folder;

private:
    void MoveHand();

    std::optional<ConsoleCapture> _silence;
    Engine _engine;
    int _handStep = 0;
};

}  // namespace marchland::fuzz
