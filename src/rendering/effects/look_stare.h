#pragma once

#include "platform/math/quaternion.h"
#include "platform/scene/component.h"

namespace marchland {

enum class LookStareType {
    /// Turns about the vertical axis.
    lockY = 1,
    /// Keeps its heading, and only tilts.
    onlyY = 2,
};

/// Keeps its object facing a target.
class LookStare final : public Component {
public:
    static void Describe(TypeTable<LookStare>& type);

    /// In the mode lockY, turns to within a degree of the direction, beginning now. Clearing `isReseting` ends that. So
    /// does having a target, which leaves `isReseting` set.
    void Reset(Vector3 vec);

    /// May be none.
    Handle<Transform> target;
    /// The limits of the tilt, in degrees above the horizontal.
    float maxAngle = 60;
    float minAngle = 0;
    /// With any other value the component does nothing.
    LookStareType lookType = LookStareType::lockY;
    /// Times the frame's length, it is the share of the remaining turn that a frame makes.
    float speed = 360;
    bool isReseting = false;

private:
    void OnFrame() override;

    void TurnToTarget(Vector3 way);
    void TiltToTarget(Vector3 way);
    void Blend(Quaternion from, Vector3 direction);
    Routine StartResetLockY(Vector3 vec);
    static Routine StartResetOnlyY();
};

}  // namespace marchland
