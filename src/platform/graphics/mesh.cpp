/*
 * Checks and keeps the lists of a mesh, and sends them to the device when a draw needs them. The
 * setters validate first, then store and set _changed; Bind() uploads once after a change and
 * points the attributes into the buffer. SetQuads() goes another way: it empties the lists and
 * writes the vertices to the buffer at once, with indices that later calls reuse. _verticesNeeded
 * lets SetVertices() refuse a list too short for the triangles without walking over them.
 */
#include "platform/graphics/mesh.h"

#include <GLES3/gl3.h>
#include <glm/common.hpp>

#include "platform/base/error.h"
#include "platform/graphics/vertex_layout.h"

namespace marchland {
namespace {

Bounds BoundsOf(std::span<const Vector3> vertices) {
    if (vertices.empty()) return {};
    Vector3 low = vertices[0];
    Vector3 high = vertices[0];
    for (const Vector3& vertex : vertices) {
        if (!IsFinite(vertex)) Fail("vertex {} of the mesh is not finite", &vertex - vertices.data());
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    // Halving before adding keeps very large coordinates from overflowing. Corners at -1 and 3
    // give a centre of 1 and extents of 2.
    return {low * 0.5f + high * 0.5f, high * 0.5f - low * 0.5f};
}

template <class T>
void Assign(std::vector<T>& list, std::span<const T> values) {
    // A caller may hand a mesh its own list back, and vector::assign() must not get a range of the
    // vector itself. The elements are in place already, so only the length is set.
    if (values.data() == list.data()) {
        list.resize(values.size());
    } else {
        list.assign(values.begin(), values.end());
    }
}

template <class T>
GLsizeiptr BytesOf(const std::vector<T>& list) {
    return static_cast<GLsizeiptr>(list.size() * sizeof(T));
}

void PointAtQuadVertices() {
    const auto point = [](VertexLocation location, int count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offset));
    };
    point(POSITION_LOCATION, 3, GL_FLOAT, offsetof(QuadVertex, position));
    point(UV_LOCATION, 2, GL_FLOAT, offsetof(QuadVertex, uv));
    point(COLOR_LOCATION, 4, GL_UNSIGNED_SHORT, offsetof(QuadVertex, color));
    point(NORMAL_LOCATION, 4, GL_UNSIGNED_SHORT, offsetof(QuadVertex, normal));
}

}  // namespace

void Mesh::Clear() {
    // The triangles go first: while they stand, SetVertices() refuses an empty list.
    SetTriangles({});
    SetVertices({});
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    if (vertices.size() < _verticesNeeded) {
        Fail("the mesh's triangles need {} vertices, and it was given {}", _verticesNeeded, vertices.size());
    }
    // Fails on a vertex that is not finite, so it comes before the lists are touched.
    _bounds = BoundsOf(vertices);
    // These lists hold one element a vertex and would no longer fit. With an equal count they
    // stay, so positions can be moved alone.
    if (vertices.size() != _vertices.size()) {
        _normals.clear();
        _uvs.clear();
        _colors.clear();
    }
    Assign(_vertices, vertices);
    _quadCount = 0;
    _changed = true;
}

void Mesh::SetTriangles(std::span<const int> indices) {
    if (indices.size() % 3 != 0) Fail("{} indices do not make whole triangles", indices.size());
    int highest = -1;
    for (const int index : indices) {
        if (index < 0 || index >= std::ssize(_vertices)) {
            Fail("the index {} points outside a mesh of {} vertices", index, _vertices.size());
        }
        highest = std::max(highest, index);
    }
    Assign(_triangles, indices);
    // A highest index of 5 needs 6 vertices; an empty list leaves -1 and needs none.
    _verticesNeeded = highest + 1;
    _changed = true;
}

template <class T>
void Mesh::SetAttribute(std::vector<T>& attribute, std::span<const T> values, const char* what) {
    if (!values.empty() && values.size() != _vertices.size()) {
        Fail("a mesh of {} vertices cannot have {} {}", _vertices.size(), values.size(), what);
    }
    Assign(attribute, values);
    _changed = true;
}

void Mesh::SetNormals(std::span<const Vector3> normals) { SetAttribute(_normals, normals, "normals"); }
void Mesh::SetUvs(std::span<const Vector2> uvs) { SetAttribute(_uvs, uvs, "texture coordinates"); }
void Mesh::SetColors(std::span<const Color> colors) { SetAttribute(_colors, colors, "colours"); }

void Mesh::SetQuads(std::span<const Quad> quads) {
    constexpr float EVERYWHERE = 1e12f;
    Clear();
    _quadCount = quads.size();
    // So wide that culling does not drop the mesh, which spares a walk over the quads.
    _bounds.extents = Vector3(EVERYWHERE);
    const auto bytes = static_cast<GLsizeiptr>(quads.size_bytes());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, bytes, quads.data(), GL_STREAM_DRAW);
    _vertexBuffer.SetBytes(bytes);
    // Indexes half as many again, so a count that creeps up does not rebuild the indices each
    // time: 100 quads index 150, and the next build comes at 151.
    if (_quadCount > _indexedQuads) UploadQuadIndices(_quadCount + _quadCount / 2);
}

void Mesh::UploadQuadIndices(std::size_t count) {
    std::vector<int> indices;
    // Quad n has the vertices 4n to 4n + 3, so quad 1 becomes the triangles 4, 5, 6 and 4, 6, 7.
    for (int first = 0; indices.size() < count * 6; first += 4) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BytesOf(indices), indices.data(), GL_STATIC_DRAW);
    _indexBuffer.SetBytes(BytesOf(indices));
    _indexedQuads = count;
}

// The vertex buffer holds the four lists one after the other.
void Mesh::Upload() {
    const GLsizeiptr total = BytesOf(_vertices) + BytesOf(_normals) + BytesOf(_uvs) + BytesOf(_colors);
    // Only sets the size aside; append() fills it piece by piece. Both buffers must be bound by
    // now, as Bind() does.
    glBufferData(GL_ARRAY_BUFFER, total, nullptr, GL_STATIC_DRAW);
    GLintptr offset = 0;
    const auto append = [&](const auto& list) {
        if (!list.empty()) glBufferSubData(GL_ARRAY_BUFFER, offset, BytesOf(list), list.data());
        offset += BytesOf(list);
    };
    append(_vertices);
    append(_normals);
    append(_uvs);
    append(_colors);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BytesOf(_triangles), _triangles.data(), GL_STATIC_DRAW);
    _vertexBuffer.SetBytes(total);
    _indexBuffer.SetBytes(BytesOf(_triangles));
    // The plain indices have replaced those of the quads, so SetQuads() must build them anew.
    _indexedQuads = 0;
}

void Mesh::Bind() {
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Name());
    // Returning before _changed is read leaves it set, so the lists are uploaded once the mesh is
    // a plain one again.
    if (_quadCount > 0) return PointAtQuadVertices();
    if (std::exchange(_changed, false)) Upload();

    GLintptr offset = 0;
    const auto point = [&]<class T>(VertexLocation location, const std::vector<T>& list, Vector4 whenMissing) {
        if (list.empty()) {
            glDisableVertexAttribArray(location);
            // With its array off, an attribute has this one value for each vertex: white for a
            // missing colour, straight up for a missing normal.
            glVertexAttrib4fv(location, &whenMissing.x);
            return;
        }
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
        // Steps just as append() in Upload() does, so the four calls below must keep the order
        // used there.
        offset += BytesOf(list);
    };
    point(POSITION_LOCATION, _vertices, {});
    point(NORMAL_LOCATION, _normals, Vector4(WORLD_UP, 0));
    point(UV_LOCATION, _uvs, {});
    point(COLOR_LOCATION, _colors, Vector4(1));
}

void Mesh::Teardown() {
    Clear();
    _vertexBuffer.Release();
    _indexBuffer.Release();
}

}  // namespace marchland
