/*
 * Plans a turn once and then plays it over time. LookAt stores the start and end rotations and a
 * speed in shares of the turn, and OnFrame advances the share, blends, and finally sets the end
 * rotation itself.
 */
#include "rendering/effects/look_at_smooth.h"

#include <cmath>

#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

float DegreesBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped.
    const float cosine = std::abs(glm::dot(a, b));
    return cosine > 0.999999f ? 0 : 2 * std::acos(cosine) * RADIANS_TO_DEGREES;
}

}  // namespace

void LookAtSmooth::Describe(TypeTable<LookAtSmooth>& type) {
    type.Name("LookAtSmooth").Field<&LookAtSmooth::per_second_rotate>("per_second_rotate");
}

void LookAtSmooth::LookAt(Vector3 targetPos) {
    const Vector3 way = targetPos - GetTransform().Position();
    raw_rotation = GetTransform().Rotation();
    lookat_rotation = Normalized(way) == Vector3() ? raw_rotation : LookRotation(way);
    lookat_rotation.x = lookat_rotation.z = 0;

    const float angle = DegreesBetween(raw_rotation, lookat_rotation);
    // At 360 degrees a second, a turn of 90 gives a speed of 4, a quarter of a second in all.
    // Without an angle the division is avoided and the turn counts as done.
    lerp_speed = angle > 0 ? per_second_rotate / angle : 0;
    lerp_tm = angle > 0 ? 0 : 1;
    isComplete = false;
}

void LookAtSmooth::OnFrame() {
    if (isComplete) return;
    isComplete = lerp_tm >= 1;
    if (isComplete) return GetTransform().SetRotation(lookat_rotation);
    lerp_tm += DeltaTime() * lerp_speed;
    GetTransform().SetRotation(Nlerp(raw_rotation, lookat_rotation, lerp_tm));
}

}  // namespace marchland
