#pragma once

#include <span>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace marchland {

/// Triangles, whose front is the side from which they run clockwise. A mesh is always fit to draw: a change that
/// would break it is an Error and changes nothing. The setters copy, reusing the mesh's storage.
class Mesh final : public Asset {
public:
    const std::vector<Vector3>& Vertices() const;
    const std::vector<int>& Triangles() const;
    const std::vector<Vector3>& Normals() const;
    const std::vector<Vector2>& Uvs() const;
    const std::vector<Color>& Colors() const;
    Bounds GetBounds() const;

    void Clear();
    /// Refused when a triangle would point outside them. Another count drops the normals, coordinates and colours.
    void SetVertices(std::span<const Vector3> vertices);
    /// Three indices a triangle, counted from 0.
    void SetTriangles(std::span<const int> indices);
    /// Each of these is empty or has one element a vertex.
    void SetNormals(std::span<const Vector3> normals);
    void SetUvs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);
};

/// "quad" (side 1, in the x-y plane, its front towards -z), "cube" (side 1) or "sphere" (diameter 1); else an Error.
Mesh& BuiltinMesh(const std::string& name);

}  // namespace marchland
