#pragma once

#include <vector>

#include "platform/graphics/mesh_parts.h"
#include "platform/graphics/renderer.h"

namespace marchland {

/// Draws a ribbon along the way its object has come, turned to each camera. The ribbon has vertex colours, and its u
/// runs from 0 at the object to 1 at the tail. It starts afresh when the renderer is enabled, so a pooled object draws
/// no line from where it was last used.
class TrailRenderer final : public Renderer {
public:
    static void Describe(TypeTable<TrailRenderer>& type);

    /// Forgets the way so far, as after a jump.
    void Clear() { _points.clear(); }

    void CollectDraws(const Camera& camera, DrawList& draws) override;

    /// The seconds for which a point of the way is shown.
    float time = 1;
    /// How far the object must go before the way gets another point.
    float minVertexDistance = 0.1f;
    /// The widths at the object and at the tail are these in world units, times the multiplier.
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = WHITE;
    Color endColor = WHITE;

private:
    struct Point {
        Vector3 position;
        double moment;
    };

    void OnDisable() override;
    void OnLateFrame() override;

    void FindSpine();
    void AddRib(std::size_t index, float along, const Camera& camera);

    /// The oldest first.
    std::vector<Point> _points;

    // Kept between frames for their storage.
    std::vector<Vector3> _spine;
    MeshParts _parts;
    Mesh _mesh;
    /// The ribbon is made in the world's space.
    const Matrix4 _identity{1};
};

}  // namespace marchland
