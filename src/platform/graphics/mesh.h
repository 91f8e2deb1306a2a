#pragma once

#include <span>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/graphics/gpu_object.h"
#include "platform/graphics/quad.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace marchland {

/// Triangles, whose front is the side from which they run clockwise. A mesh is always fit to draw: a change that
/// would break it is an Error and changes nothing. The setters copy, reusing the mesh's storage.
class Mesh final : public Asset {
public:
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& Uvs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    Bounds GetBounds() const { return _bounds; }

    void Clear();
    /// Refused when a triangle would point outside them. Another count drops the normals, coordinates and colours.
    void SetVertices(std::span<const Vector3> vertices);
    /// Three indices a triangle, counted from 0.
    void SetTriangles(std::span<const int> indices);
    /// Each of these is empty or has one element a vertex.
    void SetNormals(std::span<const Vector3> normals);
    void SetUvs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);

    /// Replaces everything with quads, which go straight to the device: the lists above are empty, and the mesh is
    /// never culled. Setting vertices makes it a plain mesh again. Makes the context when there is none.
    void SetQuads(std::span<const Quad> quads);

    /// What a draw sends, of either kind.
    std::size_t VertexCount() const { return _vertices.size() + _quadCount * 4; }
    std::size_t IndexCount() const { return _triangles.size() + _quadCount * 6; }

private:
    friend class Painter;

    template <class T>
    void SetAttribute(std::vector<T>& attribute, std::span<const T> values, const char* what);
    /// Makes this the mesh that the device draws, sending it there first when it has changed.
    void Bind();
    void Upload();
    void UploadQuadIndices(std::size_t count);
    void Teardown() override;

    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    Bounds _bounds;
    /// The highest index of the triangles, plus 1.
    std::size_t _verticesNeeded = 0;
    std::size_t _quadCount = 0;
    /// How many quads the index buffer serves.
    std::size_t _indexedQuads = 0;
    bool _changed = true;
    GpuObject _vertexBuffer{GpuObject::Kind::Buffer};
    GpuObject _indexBuffer{GpuObject::Kind::Buffer};
};

/// "quad" (side 1, in the x-y plane, its front towards -z), "cube" (side 1) or "sphere" (diameter 1); else an Error.
Mesh& BuiltinMesh(const std::string& name);

}  // namespace marchland
