#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

#include "core/services/singleton.h"
#include "rendering/territory/jtld.h"

namespace marchland {

class Mesh;

/// Decodes the territory outlines that the game server sends, and builds meshes from them. It draws nothing itself.
/// docs/world-map.md describes the two formats.
class JtldManger final : public Singleton<JtldManger> {
public:
    /// Decodes a buffer with ready-made bands and rectangles, and returns the id of its record, counted from 1. An
    /// empty buffer gives an empty record. A damaged one is an Error, and uses up no id.
    int DecodeData(std::string_view bytes);
    /// The same for a buffer with nothing but the bands' points.
    int DecodeData2(std::string_view bytes);
    /// Drops every record. Their ids are not given out again.
    void ClearData() { _jtldDict.clear(); }

    /// A new mesh of the band: its first variant for a corps id from 1 up, else its second. None for an unknown id. An
    /// Error when the triangles do not fit the vertices; colours or texture coordinates that do not are left off, with
    /// a console error.
    Handle<Mesh> CreateJtldMesh(int id, std::int64_t corpsId) const;
    /// The same for the rectangles.
    Handle<Mesh> CreateJtldLodMesh(int id, std::int64_t corpsId) const;

    /// Builds a band from rings of points, refilling the three lists. In a ring each outline point is followed by its
    /// fade point, and the last outline point repeats the first.
    void KRVTCreateDataWithServerVertices(std::span<const Vector3> vertices, std::vector<int>& triangles,
                                          std::vector<Vector2>& uvs, std::vector<Color>& colors) const;
    /// Appends two triangles, facing up, between two outline points and their fade points. An Error for an index
    /// outside the vertices.
    void InsertTriangles(std::span<const Vector3> vertices, int pIndex, int cFadeIndex, int cIndex, int nFadeIndex,
                         std::vector<int>& triangles) const;
    /// The one of `_dirColors` for the side of `s` on which `e` lies.
    Color GetDirectColor(Vector3 s, Vector3 e) const;
    float CrossDic(float x1, float z1, float x2, float z2) const { return x1 * z2 - z1 * x2; }

    /// The colours of fade points towards (-x, -z), (-x, +z), (+x, +z) and (+x, -z).
    std::array<Color, 4> _dirColors{
        {{0.1465f, 0, 0.1465f, 1}, {0.1465f, 0, 0.8535f, 1}, {0.8535f, 0, 0.8535f, 1}, {0.8535f, 0, 0.1465f, 1}}};
    /// The colour of outline points.
    Color _defaultColor = BLACK;

private:
    int Store(Jtld record);
    const Jtld* Find(int id) const;

    int _idxSeed = 0;
    std::unordered_map<int, Jtld> _jtldDict;
};

}  // namespace marchland
