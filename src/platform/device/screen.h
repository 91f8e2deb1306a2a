#pragma once

namespace marchland {

/// The size of the picture in pixels, each at least 1. A service. It changes only in a frame's input phase.
struct Screen {
    int width = 1280;
    int height = 720;
};

}  // namespace marchland
