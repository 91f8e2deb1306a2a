/*
 * Finds the nearest collider that a ray enters. Enabled colliders keep themselves in one shared
 * list; Raycast() goes through it, takes the ray into each one's local space and asks its Enter()
 * for the distance. The shapes answer in multiples of the step they were given, and count only
 * entry from outside, so a ray that starts inside a box or sphere does not hit it.
 */
#include "platform/physics/colliders.h"

#include <limits>

#include "platform/base/service.h"
#include "platform/graphics/mesh.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

/// A scene may have thousands, so each leaves the list without a search.
struct RunningColliders {
    std::list<Collider*> all;
};

/// Solves origin + t x step = a + u x (b - a) + v x (c - a), for a ray that meets the triangle's front.
std::optional<float> EnterTriangle(Vector3 origin, Vector3 step, Vector3 a, Vector3 b, Vector3 c) {
    // A ray down the edge between two triangles must not slip through.
    constexpr float SLACK = 1e-5f;
    const Vector3 normal = glm::cross(b - a, c - a);
    const float approach = -glm::dot(step, normal);
    // Only a step against the normal passes, which leaves out back faces, parallel rays, triangles
    // without area and NaN.
    if (!(approach > 0)) return std::nullopt;
    const Vector3 sweep = glm::cross(origin - a, step);
    const float u = glm::dot(c - a, sweep) / approach;
    const float v = -glm::dot(b - a, sweep) / approach;
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0), a ray from (0.25, 0.25, 2) along (0,0,-1) has
    // approach 1 and gives u = v = 0.25, t = 2.
    const float t = glm::dot(origin - a, normal) / approach;
    return u >= -SLACK && v >= -SLACK && u + v <= 1 + SLACK && t >= 0 ? std::optional(t) : std::nullopt;
}

}  // namespace

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RayHit> nearest;
    for (Collider* collider : Service<RunningColliders>().all) {
        if (!(layers & LayerBit(collider->GetSceneObject().Layer()))) continue;
        // The step is not normalised again, so t stays the distance in the world.
        const Matrix4 toLocal = collider->GetTransform().WorldToLocal();
        const Vector3 origin = TransformPoint(toLocal, ray.origin);
        const Vector3 step(toLocal * Vector4(ray.direction, 0));
        // A collider scaled to zero may have no finite inverse; it is passed over.
        const std::optional<float> distance = IsFinite(origin + step) ? collider->Enter(origin, step) : std::nullopt;
        if (distance && *distance <= maxDistance) {
            nearest = {collider, ray.At(*distance), *distance};
            // Later colliders must now be at least as near; of two at the same distance the later
            // in the list wins.
            maxDistance = *distance;
        }
    }
    return nearest;
}

void Collider::OnEnable() {
    std::list<Collider*>& all = Service<RunningColliders>().all;
    _listed = all.insert(all.end(), this);
}

// _listed is valid only from OnEnable() to this call, so the two must come in pairs.
void Collider::OnDisable() { Service<RunningColliders>().all.erase(_listed); }

void BoxCollider::Describe(TypeTable<BoxCollider>& type) {
    type.Name("BoxCollider").Field<&BoxCollider::center>("center").Field<&BoxCollider::size>("size");
}

std::optional<float> BoxCollider::Enter(Vector3 origin, Vector3 step) const {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - origin[axis];
        const float half = std::abs(size[axis]) / 2;
        // Parallel to this pair of faces, where dividing would give infinity or NaN: the ray is
        // between them all along or misses.
        if (step[axis] == 0) {
            if (std::abs(offset) > half) return std::nullopt;
            continue;
        }
        // From x = -3 with step 1, a box 2 wide about 0 is entered at 2 and left at 4. The ray is
        // inside only while between all three pairs of faces, hence the latest entry and the
        // earliest exit.
        const float a = (offset - half) / step[axis], b = (offset + half) / step[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

void SphereCollider::Describe(TypeTable<SphereCollider>& type) {
    type.Name("SphereCollider").Field<&SphereCollider::center>("center").Field<&SphereCollider::radius>("radius");
}

std::optional<float> SphereCollider::Enter(Vector3 origin, Vector3 step) const {
    const float stepSquared = glm::dot(step, step);
    // With radius 1, a centre 3 units straight ahead and a step of length 2, closest is 1.5, half
    // the chord is 0.5 and the entry is at 1.
    const float closest = glm::dot(center - origin, step) / stepSquared;
    const Vector3 miss = origin + step * closest - center;
    const float halfChordSquared = (radius * radius - glm::dot(miss, miss)) / stepSquared;
    if (!(halfChordSquared >= 0)) return std::nullopt;
    const float enter = closest - std::sqrt(halfChordSquared);
    return enter >= 0 ? std::optional(enter) : std::nullopt;
}

void MeshCollider::Describe(TypeTable<MeshCollider>& type) {
    type.Name("MeshCollider").Field<&MeshCollider::mesh>("mesh");
}

std::optional<float> MeshCollider::Enter(Vector3 origin, Vector3 step) const {
    if (!mesh) return std::nullopt;
    const std::vector<Vector3>& vertices = mesh->Vertices();
    const std::vector<int>& indices = mesh->Triangles();
    std::optional<float> nearest;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const auto t =
            EnterTriangle(origin, step, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        // An empty optional compares less than any value, so the first hit needs a test of its
        // own.
        if (t && (!nearest || t < nearest)) nearest = t;
    }
    return nearest;
}

void RegisterPhysicsTypes() { RegisterType<BoxCollider, SphereCollider, MeshCollider>(); }

}  // namespace marchland
