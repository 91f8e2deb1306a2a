#pragma once

#include <optional>
#include <vector>

#include "platform/navigation/nav_mesh.h"
#include "platform/scene/component.h"

namespace marchland {

class NavSurface;

/// Walks its object over a navigation surface, turning it the way it goes. Agents do not avoid each other.
class NavAgent final : public Component {
public:
    static void Describe(TypeTable<NavAgent>& type);

    /// Plans the way to the point, or to the nearest that can be reached. False, and the agent stays where it is, when
    /// it stands on no surface. A stopped agent stays stopped.
    bool SetDestination(Vector3 point);
    /// Where the way ends, on the surface; the agent's own position before it has had one.
    Vector3 Destination() const;
    /// Whether some of the way is left.
    bool HasPath() const { return !_corners.empty(); }

    /// World units a second.
    float speed = 3.5f;
    /// Degrees a second.
    float angularSpeed = 360;
    /// How far the object's origin is above its feet.
    float baseOffset = 0;
    /// The areas that the next way may lead through.
    AreaMask areaMask = ALL_AREAS;
    /// While set, the agent stands still and keeps its way.
    bool isStopped = false;

private:
    void OnFrame() override;

    Vector3 Feet() const;
    /// Where the feet are after so much more of the way.
    Vector3 WalkOn(Vector3 feet, float distance);
    void TurnTowards(Vector3 direction);

    Handle<NavSurface> _surface;
    /// Those still ahead, the next one last.
    std::vector<Vector3> _corners;
    std::optional<Vector3> _destination;
};

}  // namespace marchland
