#pragma once

#include <algorithm>
#include <optional>

namespace marchland {

/// A render asked for ahead of time. A later request never postpones an earlier one.
class RenderRequest {
public:
    void Schedule(float delay) { _remaining = std::min(delay, _remaining.value_or(delay)); }
    void Cancel() { _remaining.reset(); }
    /// True in the one frame in which the request comes due.
    bool Advance(float frameTime) {
        if (!_remaining) return false;
        *_remaining -= frameTime;
        if (*_remaining > 0) return false;
        Cancel();
        return true;
    }

private:
    std::optional<float> _remaining;
};

/// The live shadow map's request. A service, through which whatever casts shadows says that it has changed.
struct ShadowMapRequest : RenderRequest {};

}  // namespace marchland
