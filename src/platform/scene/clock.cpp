#include "platform/scene/clock.h"

#include "platform/base/error.h"

namespace marchland {

void Clock::SetTimeScale(float scale) {
    if (!(scale >= 0 && scale <= 100)) Fail("the time scale must lie between 0 and 100, not {}", scale);
    _timeScale = scale;
}

void Clock::Advance(float seconds) {
    ++_frameCount;
    _unscaledDeltaTime = seconds;
    _deltaTime = seconds * _timeScale;
    _time += _deltaTime;
}

}  // namespace marchland
