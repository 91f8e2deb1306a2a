/*
 * Casts a ray through each viewport corner and keeps where it meets the plane, giving up at the
 * first ray that misses, as one above the horizon does.
 */
#include "platform/graphics/footprint.h"

#include "platform/graphics/camera.h"

namespace marchland {

bool PickFootprint(const Camera& camera, const Plane& plane, Footprint& corners) {
    static constexpr Vector2 VIEWPORT_CORNERS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<Vector3> hit = plane.Intersect(camera.ViewportPointToRay(VIEWPORT_CORNERS[i]));
        corners[i] = hit.value_or(Vector3());
        if (!hit) return false;
    }
    return true;
}

}  // namespace marchland
