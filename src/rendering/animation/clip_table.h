#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace marchland {

/// A clip: a stretch of its model's time line, in seconds at speed 1.
struct AnimationData {
    float Length() const { return endNum - startNum; }
    bool operator==(const AnimationData&) const = default;

    float startNum = 0;
    float endNum = 0;
    bool isLoop = false;
};

/// By clip name.
using ClipTable = std::map<std::string, AnimationData>;

/// A clip's start or end is not a number. The text is the line that scripts know this by.
class ClipNumberError final : public Error {
public:
    using Error::Error;
};

/// Reads lines of "key|start|end|loop" into `clips`, each under its whole key. Shorter lines are skipped, and a later
/// line replaces an earlier one. A field that does not parse is an Error, which leaves the clips read so far.
void ReadClips(std::string_view bytes, ClipTable& clips);

/// The same for a model's table, whose keys are "<model>_<variant>_<clip name>". Needs no engine.
ClipTable ParseClipTable(std::string_view bytes);

}  // namespace marchland
