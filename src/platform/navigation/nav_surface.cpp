/*
 * Gathers the meshes of an object and its descendants as world-space triangles, leaving out
 * inactive objects and walkers, bakes them into a NavMesh, and finds the nearest point over the
 * running surfaces. Baked makes the mesh at its first use, whether that comes from OnStart or from
 * Sample. It tries once by itself, and after a failure it takes a direct call of Bake to try
 * again. Disabling takes a surface off the running list but keeps its mesh.
 */
#include "platform/navigation/nav_surface.h"

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/navigation/nav_agent.h"
#include "platform/scene/running.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

void AddTriangles(const Mesh& mesh, const Matrix4& toWorld, int area, std::vector<NavTriangle>& triangles) {
    // Mirroring turns the winding round, so corners 0, 1, 2 go in as 0, 2, 1. Otherwise floors
    // would face down and the bake would reject them.
    const bool mirrored = ScaleOf(toWorld).x < 0;
    const auto corner = [&](std::size_t i) { return TransformPoint(toWorld, mesh.Vertices()[mesh.Triangles()[i]]); };
    for (std::size_t i = 0; i < mesh.Triangles().size(); i += 3) {
        triangles.push_back({{corner(i), corner(i + (mirrored ? 2 : 1)), corner(i + (mirrored ? 1 : 2))}, area});
    }
}

void CollectTriangles(const SceneObject& object, int area, std::vector<NavTriangle>& triangles) {
    // A walker is no obstacle to itself.
    if (!object.IsActive() || object.GetComponent<NavAgent>()) return;
    // The parameter is this call's own copy, so a marker holds for its branch and not for its
    // siblings.
    if (const auto* marker = object.GetComponent<NavArea>()) area = marker->Area();
    if (const auto* filter = object.GetComponent<MeshFilter>(); filter && filter->mesh) {
        AddTriangles(*filter->mesh, object.GetTransform().LocalToWorld(), area, triangles);
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectTriangles(child->GetSceneObject(), area, triangles);
    }
}

}  // namespace

void NavArea::Describe(TypeTable<NavArea>& type) {
    type.Name("NavArea").Property<&NavArea::Area, &NavArea::SetArea>("area");
}

void NavArea::SetArea(int area) {
    if (area < NOT_WALKABLE || area >= AREA_COUNT) Fail("there is no navigation area {}", area);
    _area = area;
}

void NavSurface::Describe(TypeTable<NavSurface>& type) {
    type.Name("NavSurface")
        .Field<&NavSurface::agentRadius>("agentRadius")
        .Field<&NavSurface::agentHeight>("agentHeight")
        .Field<&NavSurface::maxClimb>("maxClimb")
        .Field<&NavSurface::maxSlope>("maxSlope")
        .Field<&NavSurface::cellSize>("cellSize");
}

std::optional<NavSurface::Hit> NavSurface::Sample(Vector3 point, float maxDistance, AreaMask areas) {
    std::optional<Hit> nearest;
    // By index: a failed bake writes a line, whose listeners may change the list.
    const auto& surfaces = Running<NavSurface>::All();
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        NavSurface& surface = *surfaces[i];
        const NavMesh* mesh = surface.Baked();
        if (const auto found = mesh ? mesh->Nearest(point, maxDistance, areas) : std::nullopt) {
            nearest = Hit{&surface, *found};
            // Later surfaces have to match this one: after a hit at 6 within a limit of 10, the
            // next is searched within 6.
            maxDistance = glm::distance(point, *found);
        }
    }
    return nearest;
}

void NavSurface::Bake() {
    // Set before the work, or a surface that cannot be baked would be baked again at each Sample.
    _attempted = true;
    std::vector<NavTriangle> triangles;
    CollectTriangles(GetSceneObject(), 0, triangles);
    try {
        // The assignment comes after the constructor, so one that throws leaves the old mesh in
        // place.
        _mesh = std::make_unique<NavMesh>(triangles, *this);
    } catch (const Error& failure) {
        Fail("cannot bake the navigation mesh of \"{}\": {}", GetSceneObject().name, failure.what());
    }
}

const NavMesh* NavSurface::Baked() {
    if (!_attempted) Guarded([this] { Bake(); });
    return _mesh.get();
}

void NavSurface::OnEnable() { Running<NavSurface>::Add(*this); }
void NavSurface::OnDisable() { Running<NavSurface>::Remove(*this); }

}  // namespace marchland
