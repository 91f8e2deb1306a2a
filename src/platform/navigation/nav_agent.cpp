/*
 * Plans a way over a navigation surface and moves the object along it frame by frame.
 * SetDestination finds the surface under the feet and stores the corners in reverse, so that the
 * next one can be popped off the back; an empty list means no way is left. OnFrame walks the feet
 * on, corrects their height and then places the object baseOffset above them. Distances are
 * measured level, so slopes do not slow the agent.
 */
#include "platform/navigation/nav_agent.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/base/error.h"
#include "platform/navigation/nav_surface.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

/// How far from a surface an agent may be and still stand on it.
constexpr float REACH = 2;

float LevelDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void NavAgent::Describe(TypeTable<NavAgent>& type) {
    type.Name("NavAgent")
        .Field<&NavAgent::speed>("speed")
        .Field<&NavAgent::angularSpeed>("angularSpeed")
        .Field<&NavAgent::baseOffset>("baseOffset")
        .Field<&NavAgent::areaMask>("areaMask")
        .Field<&NavAgent::isStopped>("isStopped");
}

bool NavAgent::SetDestination(Vector3 point) {
    if (!IsFinite(point)) Fail("the destination of \"{}\" is not a finite point", GetSceneObject().name);
    _corners.clear();
    const auto footing = NavSurface::Sample(Feet(), REACH, areaMask);
    if (!footing) return false;

    _surface = footing->surface;
    _corners = footing->surface->Baked()->FindPath(footing->point, point, areaMask);
    if (_corners.empty()) return false;
    // Taken before the reversal, while the last corner is still the end of the way.
    _destination = _corners.back();
    std::ranges::reverse(_corners);
    return true;
}

Vector3 NavAgent::Destination() const { return _destination.value_or(GetTransform().Position()); }

void NavAgent::OnFrame() {
    if (isStopped || !HasPath()) return;
    // A surface that is gone or no longer running ends the way.
    if (!_surface || !_surface->IsRunning()) return _corners.clear();

    const Vector3 from = Feet();
    // The clamp turns a negative speed, or one that is "not a number", into standing still.
    Vector3 feet = WalkOn(from, Clamp(speed, 0, FLT_MAX) * DeltaTime());
    // The ground may rise and fall between two corners.
    if (const auto ground = _surface->Baked()->Nearest(feet, REACH, areaMask)) feet.y = ground->y;
    GetTransform().SetPosition(feet + WORLD_UP * baseOffset);
    // A step with hardly any level part has no heading to turn to.
    if (LevelDistance(from, feet) > 1e-5f) TurnTowards(feet - from);
}

Vector3 NavAgent::Feet() const { return GetTransform().Position() - WORLD_UP * baseOffset; }

Vector3 NavAgent::WalkOn(Vector3 feet, float distance) {
    while (HasPath()) {
        const float leg = LevelDistance(feet, _corners.back());
        // Here leg is above zero, so the division holds. From 0 with corners at 3 and 10 and a
        // distance of 5, the first leg uses up 3, and the other 2 of the next 7 end at 5.
        if (leg > distance) return glm::mix(feet, _corners.back(), distance / leg);
        distance -= leg;
        feet = _corners.back();
        _corners.pop_back();
    }
    return feet;
}

void NavAgent::TurnTowards(Vector3 direction) {
    Vector3 angles = GetTransform().Angles();
    // The remainder picks the shorter way round: from 350 to 10 degrees the difference of -340
    // becomes 20. Heading 0 is forward and 90 is right, hence x before z.
    const float missing = std::remainder(std::atan2(direction.x, direction.z) * RADIANS_TO_DEGREES - angles.y, 360.0f);
    // At 360 degrees a second, a frame of a sixtieth turns by at most 6.
    const float most = Clamp(angularSpeed * DeltaTime(), 0, 180);
    angles.y += Clamp(missing, -most, most);
    GetTransform().SetAngles(angles);
}

}  // namespace marchland
