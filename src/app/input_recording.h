#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace marchland {

/// Input and host messages from a file, one a line:
///
///     FRAME down|move|up FINGER X Y     UI pixels. Finger 0 is also the left button; "right" is the right button
///     FRAME wheel V
///     FRAME text T
///     FRAME focus 0|1
///     FRAME low-memory
///     FRAME message NAME TEXT
///
/// The first frame is 1, and the lines may come in any order of frames. Empty lines and those that begin with "#" are
/// passed over.
class InputRecording {
public:
    /// A bad line is an Error that names the file and the line.
    void Load(const std::string& path);
    /// Delivers what is due by that frame and has not been delivered. Call it in the input phase.
    void PlayUpTo(std::int64_t frame);

private:
    std::multimap<std::int64_t, std::function<void()>> _events;
};

}  // namespace marchland
