/*
 * Builds a square, a cube or a sphere by name, on first request, and hands out the same mesh
 * afterwards. Each shape is made of sheets: a grid supplies texture coordinates and triangles, and
 * a callback turns each coordinate into a position and a normal. All three span one unit around
 * the origin.
 */
#include <cmath>
#include <map>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/mesh_parts.h"

namespace marchland {
namespace {

/// Adds a sheet of `columns` by `rows` cells. `place` adds the vertex and normal for a texture coordinate; the sheet's
/// front is the side from which u runs to the right and v upwards.
template <class Place>
void AddSheet(MeshParts& parts, int columns, int rows, Place place) {
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // Taken before `place` runs, so it is the index of the vertex about to be added;
            // `place` must add exactly one vertex and one normal.
            const int corner = static_cast<int>(parts.vertices.size());
            const int above = corner + columns + 1;
            place(parts.uvs.emplace_back(Vector2(column, row) / Vector2(columns, rows)));
            if (row == rows || column == columns) continue;
            // Clockwise as seen from the front. A sheet of one cell has corner 0 and above 2,
            // which gives 0, 2, 3 and 0, 3, 1.
            parts.triangles.insert(parts.triangles.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
        }
    }
}

void AddSquare(MeshParts& parts, Vector3 center, Vector3 normal, Vector3 up) {
    const Vector3 right = glm::cross(normal, up);
    AddSheet(parts, 1, 1, [&](Vector2 uv) {
        parts.vertices.push_back(center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
        parts.normals.push_back(normal);
    });
}

void AddCube(MeshParts& parts) {
    for (const Vector3& normal : {WORLD_RIGHT, -WORLD_RIGHT, WORLD_UP, -WORLD_UP, WORLD_FORWARD, -WORLD_FORWARD}) {
        // The top and bottom need another up direction: WORLD_UP is parallel to their normals, and
        // the cross product would be zero.
        AddSquare(parts, normal * 0.5f, normal, normal.y == 0 ? WORLD_UP : WORLD_FORWARD);
    }
}

void AddSphere(MeshParts& parts) {
    // The first and last columns share positions but not u, so that a texture closes at the seam.
    AddSheet(parts, 16, 12, [&](Vector2 uv) {
        const float longitude = uv.x * 360 * DEGREES_TO_RADIANS;
        const float latitude = (uv.y - 0.5f) * 180 * DEGREES_TO_RADIANS;
        const float ring = std::cos(latitude);
        const Vector3 normal(ring * std::cos(longitude), std::sin(latitude), ring * std::sin(longitude));
        parts.vertices.push_back(normal * 0.5f);
        parts.normals.push_back(normal);
    });
}

Handle<Mesh> MakeBuiltin(const std::string& name) {
    MeshParts parts;
    if (name == "quad") {
        AddSquare(parts, {}, -WORLD_FORWARD, WORLD_UP);
    } else if (name == "cube") {
        AddCube(parts);
    } else if (name == "sphere") {
        AddSphere(parts);
    } else {
        Fail("there is no built-in mesh \"{}\"", name);
    }
    Handle<Mesh> mesh = parts.ToMesh();
    mesh->name = name;
    return mesh;
}

struct BuiltinMeshes : std::map<std::string, Handle<Mesh>> {};

}  // namespace

Mesh& BuiltinMesh(const std::string& name) {
    auto& meshes = Service<BuiltinMeshes>();
    // An entry whose handle has become empty is built again and replaced.
    if (const auto found = meshes.find(name); found != meshes.end() && found->second) return *found->second;
    return *meshes.insert_or_assign(name, MakeBuiltin(name)).first->second;
}

}  // namespace marchland
