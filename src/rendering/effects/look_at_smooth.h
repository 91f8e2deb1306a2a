#pragma once

#include "platform/math/quaternion.h"
#include "platform/scene/component.h"

namespace marchland {

/// Turns its object about the vertical axis towards a point, over several frames.
class LookAtSmooth final : public Component {
public:
    static void Describe(TypeTable<LookAtSmooth>& type);

    /// Starts from the current rotation, in place of any turn under way. For the point that the object stands on it
    /// keeps its heading.
    void LookAt(Vector3 targetPos);
    void LookAt(float x, float y, float z) { LookAt(Vector3(x, y, z)); }
    /// The object stays as it is.
    void StopLookAt() { isComplete = true; }
    /// Degrees a second, for the turns that start from now on. At 0 they never get anywhere.
    void SetRotateSpeed(float spd) { per_second_rotate = spd; }

private:
    void OnFrame() override;

    Quaternion raw_rotation;
    Quaternion lookat_rotation;
    float per_second_rotate = 360;
    /// The share of the turn that passes in a second, and the share that has passed.
    float lerp_speed = 0;
    float lerp_tm = 0;
    bool isComplete = true;
};

}  // namespace marchland
