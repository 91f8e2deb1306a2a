#pragma once

#include <list>
#include <optional>

#include "platform/math/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace marchland {

class Collider;
class Mesh;

struct RayHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

inline constexpr LayerMask DEFAULT_RAYCAST_LAYERS = ~LayerBit(Layers::NO_RAYCAST);

/// The nearest running collider on one of the layers that the ray enters within the distance. It tries them all, so it
/// suits taps, not crowds of rays.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = DEFAULT_RAYCAST_LAYERS);

/// A shape in its object's space that rays can hit from outside.
class Collider : public Component {
public:
    /// The t at which origin + t x step, both in the object's space, first enters the shape.
    virtual std::optional<float> Enter(Vector3 origin, Vector3 step) const = 0;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::list<Collider*>::iterator _listed;
};

class BoxCollider final : public Collider {
public:
    static void Describe(TypeTable<BoxCollider>& type);
    std::optional<float> Enter(Vector3 origin, Vector3 step) const override;

    Vector3 center;
    Vector3 size{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    static void Describe(TypeTable<SphereCollider>& type);
    std::optional<float> Enter(Vector3 origin, Vector3 step) const override;

    Vector3 center;
    float radius = 0.5f;
};

/// The fronts of a mesh's triangles.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeTable<MeshCollider>& type);
    std::optional<float> Enter(Vector3 origin, Vector3 step) const override;

    Handle<Mesh> mesh;
};

void RegisterPhysicsTypes();

}  // namespace marchland
