#pragma once

#include <cstdint>

#include "platform/base/service.h"

namespace marchland {

/// Game time, in seconds. It stands still during a frame. A service, which only the engine advances.
class Clock {
public:
    static constexpr float PHYSICS_STEP = 0.02f;
    /// Added to a sum of frames before comparing it, to forgive its rounding: ten of 0.1 s reach 1 s.
    static constexpr float SLACK = 1e-5f;

    /// The first frame is 1.
    std::int64_t FrameCount() const { return _frameCount; }
    double Time() const { return _time; }
    /// The length of this frame.
    float DeltaTime() const { return _deltaTime; }
    /// The same without the time scale.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// The time since the current scene finished loading.
    float SceneTime() const { return static_cast<float>(_time - _sceneStart); }
    /// Whether a moment has come.
    bool HasReached(double moment) const { return _time + SLACK >= moment; }

    float TimeScale() const { return _timeScale; }
    /// From the next frame on. An Error outside 0 to 100.
    void SetTimeScale(float scale);

private:
    friend class Engine;
    friend class Scene;

    void Advance(float seconds);

    std::int64_t _frameCount = 0;
    double _time = 0;
    double _sceneStart = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
};

inline float DeltaTime() { return Service<Clock>().DeltaTime(); }

}  // namespace marchland
