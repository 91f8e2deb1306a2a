/*
 * Records where the object has been and turns that into a ribbon facing the camera. OnLateFrame()
 * adds and drops points, and CollectDraws() lays a spine from the object back through them, with a
 * rib of two vertices at each spine point. The ribs depend on the camera, so the mesh is filled
 * anew for each draw.
 */
#include "platform/graphics/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/camera.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

Color Mix(Color from, Color to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

float LengthOf(std::span<const Vector3> line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
    return length;
}

}  // namespace

void TrailRenderer::Describe(TypeTable<TrailRenderer>& type) {
    type.Name("TrailRenderer")
        .Base<Renderer>()
        .Field<&TrailRenderer::time>("time")
        .Field<&TrailRenderer::minVertexDistance>("minVertexDistance")
        .Field<&TrailRenderer::startWidth>("startWidth")
        .Field<&TrailRenderer::endWidth>("endWidth")
        .Field<&TrailRenderer::widthMultiplier>("widthMultiplier")
        .Field<&TrailRenderer::startColor>("startColor")
        .Field<&TrailRenderer::endColor>("endColor");
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::OnLateFrame() {
    const double now = Service<Clock>().Time();
    const Vector3 position = GetTransform().Position();
    std::erase_if(_points, [&](const Point& point) { return now - point.moment > time; });
    // An object at rest comes down to one point, which is replaced when its time is up. A negative
    // distance counts as 0, and the strict comparison then still adds nothing while the object
    // stands still.
    if (_points.empty() || glm::distance(_points.back().position, position) > std::max(minVertexDistance, 0.0f)) {
        _points.push_back({position, now});
    }
}

void TrailRenderer::CollectDraws(const Camera& camera, DrawList& draws) {
    if (!draws.Sees(GetSceneObject().Layer())) return;
    FindSpine();
    const float length = LengthOf(_spine);
    // Past this line the length can be divided by, and the spine has at least two points. The
    // negated comparison also turns away a length that is not a number.
    if (!(length > 0) || !std::isfinite(length * widthMultiplier)) return;

    _parts.Clear();
    float gone = 0;
    // Segments of 3 and 1 put the ribs at 0, 0.75 and 1.
    for (std::size_t i = 0; i < _spine.size(); ++i) {
        if (i > 0) gone += glm::distance(_spine[i - 1], _spine[i]);
        AddRib(i, gone / length, camera);
    }
    _parts.Fill(_mesh);
    AddDraws(_mesh, _identity, draws);
}

void TrailRenderer::FindSpine() {
    _spine.assign(1, GetTransform().Position());
    for (auto point = _points.rbegin(); point != _points.rend(); ++point) {
        // A point that coincides with the last one gives no direction and is skipped, such as the
        // newest one while the object has not moved on.
        if (Normalized(point->position - _spine.back()) != Vector3()) _spine.push_back(point->position);
    }
}

void TrailRenderer::AddRib(std::size_t index, float along, const Camera& camera) {
    const Vector3 middle = _spine[index];
    // The direction runs from the neighbour before to the neighbour after; at either end the point
    // itself stands in for the missing one.
    const Vector3 tailwards = _spine[std::min(index + 1, _spine.size() - 1)] - _spine[index > 0 ? index - 1 : 0];
    const Transform& eye = camera.GetTransform();
    const Vector3 sight = camera.orthographic ? eye.Forward() : middle - eye.Position();
    const float width = std::lerp(startWidth, endWidth, along) * widthMultiplier;
    // The side is at right angles to the line of sight. Widths of 1 and 0 with a multiplier of 2
    // make the ribbon 1.5 wide at 0.25, so 0.75 to each side.
    const Vector3 side = Normalized(glm::cross(sight, tailwards)) * (width / 2);

    const int first = static_cast<int>(_parts.vertices.size());
    _parts.vertices.insert(_parts.vertices.end(), {middle - side, middle + side});
    _parts.uvs.insert(_parts.uvs.end(), {{along, 0}, {along, 1}});
    _parts.colors.insert(_parts.colors.end(), 2, Mix(startColor, endColor, along));
    if (index == 0) return;
    // The second rib has first = 2 and is joined to the one before by the triangles 0, 1, 3 and 0,
    // 3, 2.
    _parts.triangles.insert(_parts.triangles.end(), {first - 2, first - 1, first + 1, first - 2, first + 1, first});
}

}  // namespace marchland
