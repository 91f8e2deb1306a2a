#pragma once

#include <vector>

#include "platform/graphics/mesh.h"

namespace marchland {

/// The lists of a mesh while it is being put together.
struct MeshParts {
    Handle<Mesh> ToMesh() const {
        Handle<Mesh> mesh = Make<Mesh>();
        Fill(*mesh);
        return mesh;
    }
    /// Replaces all that the mesh holds.
    void Fill(Mesh& mesh) const {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetTriangles(triangles);
        mesh.SetNormals(normals);
        mesh.SetUvs(uvs);
        mesh.SetColors(colors);
    }
    /// Keeps the storage.
    void Clear() {
        vertices.clear();
        triangles.clear();
        normals.clear();
        uvs.clear();
        colors.clear();
    }

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
};

}  // namespace marchland
