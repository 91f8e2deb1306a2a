/*
 * Turns an object towards a target by a share of the remaining way each frame, either about the
 * vertical axis or by tilting alone. OnFrame chooses by lookType, and both ways end in Blend.
 * Reset uses Blend too, from a routine that runs over several frames towards a fixed direction.
 */
#include "rendering/effects/look_stare.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr const char* RESET_LOCK_Y = "StartResetLockY";
constexpr const char* RESET_ONLY_Y = "StartResetOnlyY";
constexpr float CLOSE_ENOUGH_DEGREES = 1;

Vector3 Heading(Vector3 direction) { return Normalized(Vector3(direction.x, 0, direction.z)); }

/// How far a line at that elevation rises over the distance.
float Rise(float distance, float degrees) {
    // At a distance of 10, 45 degrees gives a rise of 10 and -45 degrees gives -10.
    const float rise = distance * static_cast<float>(std::tan(glm::radians<double>(std::abs(degrees))));
    return degrees > 0 ? rise : -rise;
}

}  // namespace

void LookStare::Describe(TypeTable<LookStare>& type) {
    type.Name("LookStare")
        .Field<&LookStare::target>("target")
        .Field<&LookStare::maxAngle>("maxAngle")
        .Field<&LookStare::minAngle>("minAngle")
        .Field<&LookStare::lookType>("lookType")
        .Field<&LookStare::speed>("speed");
}

void LookStare::OnFrame() {
    if (!target) return;
    const Vector3 way = target->Position() - GetTransform().Position();
    if (lookType == LookStareType::lockY) TurnToTarget(way);
    if (lookType == LookStareType::onlyY) TiltToTarget(way);
}

void LookStare::TurnToTarget(Vector3 way) {
    // The routine also writes the rotation, so it would pull against the turn to the target.
    if (isReseting) StopRoutines(RESET_LOCK_Y);
    const Vector3 heading = Heading(GetTransform().Forward()), wanted = Heading(way);
    // Starting from the level heading drops any tilt the object had. Within a degree nothing is
    // written, and a tilt stays.
    if (AngleBetween(heading, wanted) >= CLOSE_ENOUGH_DEGREES) Blend(LookRotation(heading), wanted);
}

void LookStare::TiltToTarget(Vector3 way) {
    const float distance = std::hypot(way.x, way.z);
    // The limits become heights at this distance. At 10 away with limits of 0 and 60 degrees, a
    // target 20 higher is held to about 17.3 and a lower one to 0. The upper limit is applied
    // last, so it wins if the two are crossed.
    const float rise = std::min(std::max(way.y, Rise(distance, minAngle)), Rise(distance, maxAngle));
    // The object's own heading is used, not the target's, so only the elevation changes.
    const Vector3 direction = Normalized(Heading(GetTransform().Forward()) * distance + WORLD_UP * rise);
    // A target straight above or below gives no direction, and must not cost the object its heading.
    if (direction != Vector3()) Blend(GetTransform().Rotation(), direction);
}

void LookStare::Blend(Quaternion from, Vector3 direction) {
    GetTransform().SetRotation(Nlerp(from, LookRotation(direction), speed * DeltaTime()));
}

void LookStare::Reset(Vector3 vec) {
    if (lookType == LookStareType::onlyY) StartRoutine(StartResetOnlyY(), RESET_ONLY_Y);
    if (lookType != LookStareType::lockY) return;
    // Also one whose flag a script has just cleared: it would go on when it saw the flag set again.
    StopRoutines(RESET_LOCK_Y);
    StartRoutine(StartResetLockY(vec), RESET_LOCK_Y);
}

Routine LookStare::StartResetLockY(Vector3 vec) {
    isReseting = true;
    // The flag is read again after every wait, which is how clearing it from outside ends the
    // turn. The angle is measured against the full forward direction, so a tilt in vec is followed
    // as well.
    while (isReseting && AngleBetween(vec, GetTransform().Forward()) > CLOSE_ENOUGH_DEGREES) {
        Blend(GetTransform().Rotation(), vec);
        co_await NextFrame();
    }
    isReseting = false;
}

Routine LookStare::StartResetOnlyY() { co_await NextFrame(); }

}  // namespace marchland
