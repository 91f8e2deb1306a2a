/*
 * Turns a buffer into a record with two variants, keeps it under an id, and builds a new mesh from
 * it on demand. DecodeData takes the triangles from the buffer, while DecodeData2 reads points
 * alone, derives the band's other lists through KRVTCreateDataWithServerVertices, and leaves the
 * rectangles empty. Both store the record as their last step. The mesh methods leave it unchanged,
 * so it can serve again until ClearData drops it.
 */
#include "rendering/territory/jtld_manger.h"

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/graphics/mesh.h"
#include "rendering/territory/territory_reader.h"

namespace marchland {
namespace {

// Compares the squared distance, so points within about 0.00001 of a unit count as one. Decoded
// points that differ are at least 0.1 apart.
bool Coincide(Vector3 a, Vector3 b) { return glm::dot(a - b, a - b) < 9.99999944e-11f; }

void ReportMisfit(int id, std::string_view what, std::size_t count, std::size_t vertexCount) {
    // An empty list is no misfit: rectangles come without colours and texture coordinates, and
    // DecodeData fills in no colours.
    if (count == 0 || count == vertexCount) return;
    Console::Error(fmt::format("territory {} has {} {} for {} vertices: they are left off its mesh", id, count, what,
                               vertexCount));
}

Handle<Mesh> BuildMesh(int id, std::span<const Vector3> vertices, std::span<const int> triangles,
                       std::span<const Vector2> uvs = {}, std::span<const Color> colors = {}) {
    const Handle<Mesh> mesh = Make<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    if (uvs.size() == vertices.size()) mesh->SetUvs(uvs);
    if (colors.size() == vertices.size()) mesh->SetColors(colors);
    // These come last, because a script that hears them may drop the record.
    ReportMisfit(id, "texture coordinates", uvs.size(), vertices.size());
    // From here on only the sizes are read, which the spans hold themselves, so the record's
    // vectors need no longer exist.
    ReportMisfit(id, "colours", colors.size(), vertices.size());
    return mesh;
}

}  // namespace

int JtldManger::DecodeData(std::string_view bytes) {
    Jtld record;
    if (!bytes.empty()) {
        TerritoryReader reader(bytes);
        record.vertices = reader.Points();
        record.triangles = reader.Integers();
        record.uvs = reader.Uvs();
        record.vertices2 = reader.Points();
        record.triangles2 = reader.Integers();
        record.uvs2 = reader.Uvs();
        reader.Rectangles(record.lodVertices, record.lodTriangles);
        reader.Rectangles(record.lodVertices2, record.lodTriangles2);
    }
    // Reached only once the whole buffer has decoded, so an Error on the way leaves the ids and
    // the stored records as they were.
    return Store(std::move(record));
}

int JtldManger::DecodeData2(std::string_view bytes) {
    Jtld record;
    if (!bytes.empty()) {
        TerritoryReader reader(bytes);
        record.vertices = reader.Points();
        record.vertices2 = reader.Points();
        KRVTCreateDataWithServerVertices(record.vertices, record.triangles, record.uvs, record.colors);
        KRVTCreateDataWithServerVertices(record.vertices2, record.triangles2, record.uvs2, record.colors2);
    }
    return Store(std::move(record));
}

int JtldManger::Store(Jtld record) {
    _jtldDict.emplace(++_idxSeed, std::move(record));
    return _idxSeed;
}

const Jtld* JtldManger::Find(int id) const {
    const auto found = _jtldDict.find(id);
    // Storing further records does not move this one, since an unordered_map keeps its elements in
    // place, but ClearData ends the pointer.
    return found == _jtldDict.end() ? nullptr : &found->second;
}

Handle<Mesh> JtldManger::CreateJtldMesh(int id, std::int64_t corpsId) const {
    const Jtld* record = Find(id);
    if (!record) return nullptr;
    return corpsId >= 1 ? BuildMesh(id, record->vertices, record->triangles, record->uvs, record->colors)
                        : BuildMesh(id, record->vertices2, record->triangles2, record->uvs2, record->colors2);
}

Handle<Mesh> JtldManger::CreateJtldLodMesh(int id, std::int64_t corpsId) const {
    const Jtld* record = Find(id);
    if (!record) return nullptr;
    return corpsId >= 1 ? BuildMesh(id, record->lodVertices, record->lodTriangles)
                        : BuildMesh(id, record->lodVertices2, record->lodTriangles2);
}

void JtldManger::KRVTCreateDataWithServerVertices(std::span<const Vector3> vertices, std::vector<int>& triangles,
                                                  std::vector<Vector2>& uvs, std::vector<Color>& colors) const {
    const int count = static_cast<int>(vertices.size());
    triangles.clear();
    triangles.reserve(3 * vertices.size());
    colors.clear();
    colors.reserve(vertices.size());
    // Outline points, at even indices, get u = 0 and fade points u = 1. An odd last vertex gets
    // none, so with 7 vertices there are 6 entries, and BuildMesh leaves them off.
    uvs.assign(vertices.size() / 2 * 2, Vector2(0, 0));
    for (std::size_t i = 1; i < uvs.size(); i += 2) uvs[i].x = 1;

    const auto fadeColor = [&](int outline) { return GetDirectColor(vertices[outline + 2], vertices[outline + 1]); };
    int ringStart = 0;
    // A closed ring of three points has 8 vertices, with outline points at 0, 2, 4 and 6. The
    // steps at 0, 2 and 4 each add a segment, a fade colour and the next outline colour. At 4,
    // point 6 meets point 0, so the last fade colour is added and i goes on to 8, with 8 colours
    // in the list. A ring that does not close ends up short of colours.
    for (int i = 0; i + 4 <= count; i += 2) {
        if (i == ringStart) colors.push_back(_defaultColor);
        colors.push_back(fadeColor(i));
        colors.push_back(_defaultColor);
        InsertTriangles(vertices, i, i + 1, i + 2, i + 3, triangles);
        if (Coincide(vertices[i + 2], vertices[ringStart])) {
            colors.push_back(fadeColor(ringStart));
            // No segment leads from the closing pair to the next ring.
            i += 2;
            ringStart = i + 2;
        }
    }
}

void JtldManger::InsertTriangles(std::span<const Vector3> vertices, int pIndex, int cFadeIndex, int cIndex,
                                 int nFadeIndex, std::vector<int>& triangles) const {
    for (const int index : {pIndex, cFadeIndex, cIndex, nFadeIndex}) {
        if (index < 0 || index >= std::ssize(vertices)) Fail("there is no vertex {} among {}", index, vertices.size());
    }
    // Keeps the order if the cross product is negative, else swaps the last two corners. With a =
    // (0, 1) and b = (1, 0) in x and z it is 0 * 0 - 1 * 1 = -1, so the order stays. Without this
    // the facing would depend on which way round the ring runs.
    const auto insert = [&](int first, int second) {
        const Vector3 a = vertices[first] - vertices[cFadeIndex];
        const Vector3 b = vertices[second] - vertices[cFadeIndex];
        const bool facesUp = CrossDic(a.x, a.z, b.x, b.z) < 0;
        for (const int index : {cFadeIndex, facesUp ? first : second, facesUp ? second : first}) {
            triangles.push_back(index);
        }
    };
    insert(pIndex, cIndex);
    insert(cIndex, nFadeIndex);
}

Color JtldManger::GetDirectColor(Vector3 s, Vector3 e) const {
    // Equal coordinates count as the negative side: from (0, 0) to (3, 0) in x and z gives index
    // 3.
    if (e.x > s.x) return _dirColors[e.z > s.z ? 2 : 3];
    return _dirColors[e.z > s.z ? 1 : 0];
}

}  // namespace marchland
