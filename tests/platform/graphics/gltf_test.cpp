/*
 * Checks how glTF's rarer features become a mesh: strips and fans, sparse accessors, morph
 * targets, normalized signed bytes, and the points and lines that have no triangles. Each test
 * lays out raw bytes with BytesOf, writes a JSON document whose offsets count into them, and lets
 * TextGltf embed the bytes as base64, so no file on disk is needed. DecodeGltf then gives a mesh
 * to compare, or a message through FailureOf. Document and bytes must change together, since a
 * byte added early shifts the offsets after it.
 */
#include "platform/graphics/gltf.h"

#include <cstring>

#include "platform/base/text.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Gltf = EngineTest;

// Copies the numbers as they lie in memory, without padding between them, so the result is valid
// glTF data only on a little-endian machine. The type must be named by the caller where literals
// would give another one, such as int for a byte.
template <class T>
std::string BytesOf(std::initializer_list<T> numbers) {
    std::string bytes(numbers.size() * sizeof(T), '\0');
    std::memcpy(bytes.data(), std::data(numbers), bytes.size());
    return bytes;
}

// Turns each three bytes into a 24-bit group and writes it as four digits of six bits. A short
// last group is filled with zero bits and its missing digits become equals signs: the single byte
// 0x4D gives the digits 19 and 16, so TQ==.
std::string Base64(std::string_view bytes) {
    constexpr std::string_view DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // The cast to unsigned char matters: a byte from 0x80 up would otherwise be negative where
        // char is signed, and its sign bits would overwrite the bytes already in the group.
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < taken ? static_cast<unsigned char>(bytes[i + j]) : 0);
        // One byte needs two digits and two bytes need three, hence j <= taken rather than j <
        // taken.
        for (std::size_t j = 0; j < 4; ++j) text += j <= taken ? DIGITS[group >> (18 - 6 * j) & 63] : '=';
    }
    return text;
}

/// A text glTF file, in whose document BUFFER stands for its one buffer, which holds these bytes.
std::string TextGltf(std::string_view document, std::string_view bytes) {
    // The length is that of the raw bytes, not of their longer base64 text.
    return ReplaceAll(document, "BUFFER",
                      fmt::format(R"({{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}})",
                                  bytes.size(), Base64(bytes)));
}

// Matches vectors one by one and in order, and fails when the counts differ. The tolerance allows
// for the rounding of weights and normals.
testing::Matcher<const std::vector<Vector3>&> AllNear(const std::vector<Vector3>& expected) {
    std::vector<testing::Matcher<Vector3>> each;
    for (const Vector3& vector : expected) each.push_back(Near(vector, 1e-5f));
    return testing::ElementsAreArray(each);
}

// Gives coordinates a z of 0, so that AllNear can compare them as well.
std::vector<Vector3> Flat(const std::vector<Vector2>& uvs) {
    std::vector<Vector3> flat;
    for (const Vector2& uv : uvs) flat.emplace_back(uv, 0);
    return flat;
}

/// Each triangle turned so that its lowest corner comes first, which keeps its facing.
std::vector<int> LowestFirst(std::vector<int> triangles) {
    // Rotating (4, 3, 2) gives (2, 4, 3), still distinct from the opposite facing (2, 3, 4).
    // Sorting the corners would lose that difference.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::rotate(triangles.begin() + i, std::min_element(triangles.begin() + i, triangles.begin() + i + 3),
                    triangles.begin() + i + 3);
    }
    return triangles;
}

TEST_F(Gltf, StripsAndFansBecomeTrianglesThatAllFaceAsTheirFirst) {
    // Six corners of a strip that zigzags along x, and of a fan that turns anticlockwise about the origin.
    const std::vector<float> strip = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0, 2, 1, 0};
    const std::vector<float> fan = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, -1, 1, 0, -1, 0, 0};
    // In the file's terms a strip's triangles are (i, i+1, i+2) for an even i and (i, i+2, i+1) for an odd one, and a
    // fan's are (i+1, i+2, 0). Ours face the other way round, as a plain list's do, for our space is mirrored.
    struct Case {
        const char* name;
        int mode;
        // Refers to one of the two lists above; the case uses only its first count corners.
        const std::vector<float>& corners;
        // Fewer than three corners make no triangle, and the two cases with two expect just that,
        // not an error.
        std::size_t count;
        std::vector<int> triangles;
    };
    const Case cases[] = {
        {"strip", 5, strip, 6, {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}},
        {"fan", 6, fan, 6, {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4}},
        {"strip of three", 5, strip, 3, {0, 2, 1}},
        {"fan of four", 6, fan, 4, {0, 2, 1, 0, 3, 2}},
        {"strip of two", 5, strip, 2, {}},
        {"fan of two", 6, fan, 2, {}},
    };
    // The file has a plain triangle first, so that the case's vertices come after three others, and has the case's
    // corners either in order or backwards and named in order by indices.
    for (const auto& [name, mode, corners, count, triangles] : cases) {
        for (const bool indexed : {false, true}) {
            const std::string trace = fmt::format("{}{}", name, indexed ? ", indexed" : "");
            std::vector<float> stored(corners.begin(), corners.begin() + 3 * count);
            std::vector<std::uint16_t> indices;
            // Runs only for the indexed variant. Corner i is stored at place count - 1 - i and
            // index i names that place, so reading through the indices gives the original order
            // again. A decoder that ignored the indices would build the strip backwards.
            for (std::size_t i = 0; indexed && i < count; ++i) {
                std::copy_n(corners.begin() + 3 * i, 3, stored.begin() + 3 * (count - 1 - i));
                indices.push_back(static_cast<std::uint16_t>(count - 1 - i));
            }
            // This plain triangle takes up 36 bytes, so the case's corners begin at byte 36 and
            // its indices at 36 + 12 * count.
            std::string bytes = BytesOf<float>({0, 0, 5, 1, 0, 5, 0, 1, 5});
            bytes.append(reinterpret_cast<const char*>(stored.data()), stored.size() * sizeof(float));
            bytes.append(reinterpret_cast<const char*>(indices.data()), indices.size() * 2);
            // The document has no scenes or nodes, yet its mesh must still be decoded. Without
            // indices the third accessor points past the end of the buffer, which must do no harm
            // as nothing uses it.
            const std::string document = fmt::format(
                R"({{"asset": {{"version": "2.0"}},
                "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}},
                    {{"attributes": {{"POSITION": 1}}, "mode": {}{}}}]}}],
                "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}},
                    {{"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": {}, "type": "VEC3"}},
                    {{"bufferView": 0, "byteOffset": {}, "componentType": 5123, "count": {}, "type": "SCALAR"}}],
                "bufferViews": [{{"buffer": 0, "byteLength": {}}}], "buffers": [BUFFER]}})",
                mode, indexed ? R"(, "indices": 2)" : "", count, 36 + 12 * count, count, bytes.size());
            const Handle<Mesh> mesh = DecodeGltf(TextGltf(document, bytes));

            std::vector<int> expected = {0, 2, 1};
            // The first triangle's three vertices shift the case's by 3. When indexed, corner 2 of
            // 6 is stored at place 6 - 1 - 2 = 3 and so is vertex 6 of the mesh.
            for (const int corner : triangles) expected.push_back(3 + (indexed ? count - 1 - corner : corner));
            EXPECT_EQ(LowestFirst(mesh->Triangles()), LowestFirst(expected)) << trace;
            // The unit normal that follows from the order of a triangle's corners; swapping two of
            // them turns it round.
            const auto facing = [&](std::size_t triangle) {
                const auto corner = [&](int i) { return mesh->Vertices()[mesh->Triangles()[3 * triangle + i]]; };
                return glm::normalize(glm::cross(corner(1) - corner(0), corner(2) - corner(0)));
            };
            // Triangle 0 is the plain one, so triangle 1 is the first of the strip or fan, and the
            // rest must face as it does. A case with one triangle or none skips the loop.
            for (std::size_t i = 2; i < mesh->Triangles().size() / 3; ++i) {
                EXPECT_THAT(facing(i), Near(facing(1))) << trace << ": triangle " << i;
            }
        }
    }
}

TEST_F(Gltf, ASparseAccessorReplacesTheElementsThatItNames) {
    // A square of two triangles with texture coordinates. Bytes 92 on hold what sparse accessors read: the indices 1,
    // 3, 2 and 5 as bytes, then the positions (5, 0, 0) and (0, 7, 0), the coordinates (0.5, 0.25) and the index 1.
    const std::string bytes =
        BytesOf<float>({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, /* coordinates */ 0, 0, 1, 0, 1, 1, 0, 1}) +
        BytesOf<std::uint16_t>({0, 1, 2, 0, 2, 3}) + BytesOf<std::uint8_t>({1, 3, 2, 5}) +
        BytesOf<float>({5, 0, 0, 0, 7, 0, 0.5f, 0.25f}) + BytesOf<std::uint16_t>({1});
    // The words in capitals after the types mark where a case can add a sparse part. The document
    // is not valid JSON until they are replaced or removed.
    const std::string document = R"({"asset": {"version": "2.0"},
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3" POSITIONS},
            {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC2" COORDINATES},
            {"bufferView": 0, "byteOffset": 80, "componentType": 5123, "count": 6, "type": "SCALAR" INDICES}],
        "bufferViews": [{"buffer": 0, "byteLength": 130}], "buffers": [BUFFER]})";
    // Builds the sparse part of an accessor: how many elements it replaces, and the bytes at which
    // their indices and their new values start. The indices are unsigned bytes.
    const auto sparse = [](int count, int indicesAt, int valuesAt) {
        return fmt::format(R"(, "sparse": {{"count": {}, "indices": {{"bufferView": 0, "byteOffset": {},
            "componentType": 5121}}, "values": {{"bufferView": 0, "byteOffset": {}}}}})",
                           count, indicesAt, valuesAt);
    };
    // Puts a case's replacement in first and only then clears the markers that are left; the other
    // way round, a case that names a marker would find nothing to replace.
    const auto file = [&](std::string_view part, std::string_view replacement) {
        std::string text = part.empty() ? document : ReplaceAll(document, part, replacement);
        for (const char* name : {" POSITIONS", " COORDINATES", " INDICES"}) text = ReplaceAll(text, name, "");
        return TextGltf(text, bytes);
    };

    struct Case {
        const char* name;
        std::string part;
        std::string replacement;
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<int> triangles;
    };
    // Our v counts upwards, and our z the other way; so do our triangles turn.
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<Vector2> squareUvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const std::vector<int> squareTriangles = {0, 2, 1, 0, 3, 2};
    // sparse(2, 92, 96) reads the indices 1 and 3 and gives those corners (5, 0, 0) and (0, 7, 0).
    // An accessor without a buffer view starts as zeros, so its v becomes 1 - 0 = 1. There
    // sparse(1, 94, 120) replaces element 2 by (0.5, 0.25), which becomes (0.5, 0.75). In the last
    // case the sixth index turns from 3 into 1, so the second triangle is (0, 2, 1) in the file
    // and (0, 1, 2) in our order.
    const Case cases[] = {
        {"none", "", "", square, squareUvs, squareTriangles},
        {"positions over their view",
         " POSITIONS",
         sparse(2, 92, 96),
         {{0, 0, 0}, {5, 0, 0}, {1, 1, 0}, {0, 7, 0}},
         squareUvs,
         squareTriangles},
        {"coordinates over zeros",
         R"("bufferView": 0, "byteOffset": 48,)",
         "",
         square,
         {{0, 1}, {0, 1}, {0, 1}, {0, 1}},
         squareTriangles},
        {"coordinates over zeros, replaced",
         R"("bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC2" COORDINATES)",
         R"("componentType": 5126, "count": 4, "type": "VEC2")" + sparse(1, 94, 120),
         square,
         {{0, 1}, {0, 1}, {0.5f, 0.75f}, {0, 1}},
         squareTriangles},
        {"indices over their view",
         R"("type": "SCALAR" INDICES)",
         R"("type": "SCALAR", "sparse": {"count": 1, "indices": {"bufferView": 0, "byteOffset": 95,
            "componentType": 5121}, "values": {"bufferView": 0, "byteOffset": 128}})",
         square,
         squareUvs,
         {0, 2, 1, 0, 1, 2}},
    };
    for (const auto& [name, part, replacement, vertices, uvs, triangles] : cases) {
        const Handle<Mesh> mesh = DecodeGltf(file(part, replacement));
        EXPECT_THAT(mesh->Vertices(), AllNear(vertices)) << name;
        EXPECT_THAT(Flat(mesh->Uvs()), AllNear(Flat(uvs))) << name;
        EXPECT_EQ(mesh->Triangles(), triangles) << name;
    }

    // From byte 95 the index is 5, though there are 4 elements. From byte 93 the indices are 3 and
    // 2, which do not ascend as they must. Two positions from byte 120 would end at 144 and two
    // indices from byte 129 at 131, both beyond the buffer's 130 bytes. The component type 5126 is
    // a float, which cannot be an index.
    const std::pair<std::string, const char*> bad[] = {
        {sparse(1, 95, 96), "the glTF accessor 0 replaces its element 5, beyond its 4 elements"},
        {sparse(2, 93, 96), "the glTF accessor 0 replaces its element 2 after 3"},
        {sparse(5, 92, 96), "the glTF accessor 0 replaces 5 of its 4 elements"},
        {sparse(2, 92, 120), "the glTF accessor 0 reaches outside its buffer with its sparse values"},
        {sparse(2, 129, 96), "the glTF accessor 0 reaches outside its buffer with its sparse indices"},
        {sparse(2, -4, 96), "the glTF accessor 0 reaches outside its buffer with its sparse indices"},
        {ReplaceAll(sparse(2, 92, 96), "5121", "5126"), "the glTF accessor 0 has sparse indices that are not whole"},
        {ReplaceAll(sparse(2, 92, 96), R"("values": {"bufferView": 0)", R"("values": {"bufferView": 3)"),
         "the glTF file has no buffer view 3"},
    };
    for (const auto& [replacement, complaint] : bad) {
        EXPECT_THAT(FailureOf([&] { DecodeGltf(file(" POSITIONS", replacement)); }), HasSubstr(complaint));
    }
}

TEST_F(Gltf, MorphTargetsMoveAMeshByTheWeightsOfItsNodeElseItsOwn) {
    // A triangle whose normals face +z. Its first target moves each corner by (0, 0, 1) and each normal by
    // (0, 1, -1); its second, sparse over zeros, moves the second corner by (2, 0, 0) and all coordinates by
    // (0.5, 0.5).
    const std::string bytes = BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) +
                              /* normals */ BytesOf<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}) +
                              /* coordinates */ BytesOf<float>({0, 0, 1, 0, 0, 1}) +
                              /* first target */ BytesOf<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}) +
                              BytesOf<float>({0, 1, -1, 0, 1, -1, 0, 1, -1}) + BytesOf<std::uint8_t>({1, 0, 0, 0}) +
                              BytesOf<float>({2, 0, 0, /* coordinates */ 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    // The second target's index takes one byte at 168 and is padded with three, so that the floats
    // after it start at 172, a multiple of four.
    const std::string document = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": ROOTS}], "nodes": NODES,
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
            "targets": [{"POSITION": 3, "NORMAL": 4}, {"POSITION": 5, "TEXCOORD_0": 6}]}] WEIGHTS}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"bufferView": 0, "byteOffset": 72, "componentType": 5126, "count": 3, "type": "VEC2"},
            {"bufferView": 0, "byteOffset": 96, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"bufferView": 0, "byteOffset": 132, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"componentType": 5126, "count": 3, "type": "VEC3", "sparse": {"count": 1,
                "indices": {"bufferView": 0, "byteOffset": 168, "componentType": 5121},
                "values": {"bufferView": 0, "byteOffset": 172}}},
            {"bufferView": 0, "byteOffset": 184, "componentType": 5126, "count": 3, "type": "VEC2"}],
        "bufferViews": [{"buffer": 0, "byteLength": 208}], "buffers": [BUFFER]})";
    // Fills in the mesh's weights, which may be empty, then the nodes and the scene's roots.
    // Weights are given with a leading comma, since they follow another member of the mesh.
    const auto file = [&](std::string_view weights, std::string_view nodes, std::string_view roots = "[0]") {
        return TextGltf(
            ReplaceAll(ReplaceAll(ReplaceAll(document, " WEIGHTS", weights), "NODES", nodes), "ROOTS", roots), bytes);
    };
    struct Case {
        const char* name;
        std::string file;
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector2> uvs;
    };
    // Our z, and our v, count the other way. Half of each target moves the normal to (0, 0.5, 0.5), and the whole
    // first one to (0, 1, 0).
    const float half = std::sqrt(0.5f);
    // Moving (0, 0, 1) by half of (0, 1, -1) gives (0, 0.5, 0.5), which has to be brought back to
    // length 1 before z is mirrored.
    const std::vector<Vector3> halfNormals(3, {0, half, -half});
    const std::vector<Vector3> baseNormals(3, {0, 0, -1});
    const std::vector<Vector2> halfUvs = {{0.25f, 0.75f}, {1.25f, 0.75f}, {0.25f, -0.25f}};
    const std::vector<Vector2> baseUvs = {{0, 1}, {1, 1}, {0, 0}};
    const std::vector<Vector3> halfVertices = {{0, 0, -0.5f}, {2, 0, -0.5f}, {0, 1, -0.5f}};
    // Takes its first list by value, so the shared lists that are passed in stay as they are.
    const auto join = [](auto first, const auto& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // With both weights at 0.5 the second corner moves to x = 1 + 0.5 * 2 = 2 and z = 0.5,
    // mirrored to -0.5, and its coordinates (1, 0) to (1.25, 0.25), so v = 0.75. Two nodes that
    // show one mesh each get their own copy of its vertices, in the order of the roots: the first
    // with its own weights, the second with the mesh's. The second target has no normals, so the
    // weights (0, 1) leave the normals as they were.
    const Case cases[] = {
        {"no weights", file("", R"([{"mesh": 0}])"), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, baseNormals, baseUvs},
        {"the mesh's", file(R"(, "weights": [0.5, 0.5])", R"([{"mesh": 0}])"), halfVertices, halfNormals, halfUvs},
        {"the node's",
         file(R"(, "weights": [0.5, 0.5])", R"([{"mesh": 0, "weights": [1, 0]}])"),
         {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}},
         std::vector<Vector3>(3, {0, 1, 0}),
         baseUvs},
        {"the node's without the mesh's",
         file("", R"([{"mesh": 0, "weights": [1, 0]}])"),
         {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}},
         std::vector<Vector3>(3, {0, 1, 0}),
         baseUvs},
        {"two nodes", file(R"(, "weights": [0.5, 0.5])", R"([{"mesh": 0, "weights": [0, 1]}, {"mesh": 0}])", "[0, 1]"),
         join(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {0, 1, 0}}, halfVertices), join(baseNormals, halfNormals),
         join(std::vector<Vector2>{{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, -0.5f}}, halfUvs)},
    };
    // Here bytes is the case's whole glTF text and hides the raw bytes above.
    for (const auto& [name, bytes, vertices, normals, uvs] : cases) {
        const Handle<Mesh> mesh = DecodeGltf(bytes);
        EXPECT_THAT(mesh->Vertices(), AllNear(vertices)) << name;
        EXPECT_THAT(mesh->Normals(), AllNear(normals)) << name;
        EXPECT_THAT(Flat(mesh->Uvs()), AllNear(Flat(uvs))) << name;
    }

    // Weights must match the number of targets exactly, whether too few or too many. In the second
    // case node 0 is sound, so the message must name node 1. The third shortens an accessor in the
    // finished text, where two coordinates no longer fit three vertices.
    const std::pair<std::string, const char*> bad[] = {
        {file(R"(, "weights": [0.5])", R"([{"mesh": 0}])"), "the glTF mesh 0 has 1 weights for 2 morph targets"},
        {file("", R"([{"mesh": 0}, {"mesh": 0, "weights": [1, 0, 1]}])", "[0, 1]"),
         "the glTF node 1 has 3 weights for 2 morph targets"},
        {ReplaceAll(file(R"(, "weights": [0.5, 0.5])", R"([{"mesh": 0}])"), R"(184, "componentType": 5126, "count": 3)",
                    R"(184, "componentType": 5126, "count": 2)"),
         "the glTF morph target 1's TEXCOORD_0 has the wrong length"},
    };
    for (const auto& [bytes, complaint] : bad) EXPECT_EQ(FailureOf([&] { DecodeGltf(bytes); }), complaint);
}

TEST_F(Gltf, ASignedNormalizedNumberIsMinusOneAtItsLowest) {
    // A triangle and a target of normalized signed bytes, four to an element: -128, 127 and -64 are -1, 1 and
    // -64 / 127, for a byte's lowest value lies one beyond -127.
    const std::string bytes = BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) +
                              BytesOf<std::int8_t>({-128, 127, -64, 0, -128, 127, -64, 0, -128, 127, -64, 0});
    // Three signed bytes make an element, but the stride of 4 skips a fourth, unused one. The
    // weight of 1 adds the whole target to the positions.
    const std::string file = TextGltf(R"({"asset": {"version": "2.0"},
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "targets": [{"POSITION": 1}]}], "weights": [1]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"bufferView": 1, "componentType": 5120, "normalized": true, "count": 3, "type": "VEC3"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12,
            "byteStride": 4}], "buffers": [BUFFER]})",
                                      bytes);
    // Our z counts the other way.
    const float z = 64.0f / 127;
    // The second corner goes from (1, 0, 0) to (1 - 1, 0 + 1, -64 / 127). Dividing by 128 instead
    // would give z = 0.5, not about 0.504, and leaving out the lower bound would give x = 1 - 128
    // / 127, a little below 0.
    EXPECT_THAT(DecodeGltf(file)->Vertices(), AllNear({{-1, 1, z}, {0, 1, z}, {-1, 2, z}}));
}

TEST_F(Gltf, PointsAndLinesArePassedOverWithAWarning) {
    const std::string bytes = BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0});
    const std::string document = R"({"asset": {"version": "2.0"},
        "meshes": [TRIANGLE {"name": "Rope", "primitives": [{"attributes": {"POSITION": 0}, "mode": MODE}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [BUFFER]})";
    // Leaves out the mesh with a triangle on request, so that the same lines can be tested beside
    // something to show and alone. With it, the mesh Rope is number 1, as the messages say.
    const auto file = [&](bool withTriangle, int mode) {
        return TextGltf(
            ReplaceAll(ReplaceAll(document, "TRIANGLE ",
                                  withTriangle ? R"({"primitives": [{"attributes": {"POSITION": 0}}]},)" : ""),
                       "MODE", std::to_string(mode)),
            bytes);
    };
    const std::pair<int, const char*> modes[] = {{0, "points"}, {1, "lines"}, {2, "line loops"}, {3, "line strips"}};
    std::vector<std::string> warnings;
    for (const auto& [mode, kind] : modes) {
        const Handle<Mesh> mesh = DecodeGltf(file(true, mode), "rope.gltf");
        EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 2, 1)) << kind;
        // Only the decoding that succeeds is expected to warn. The one below, whose file has
        // nothing else to show, must fail instead and add no warning of its own.
        warnings.push_back(
            fmt::format("the glTF file \"rope.gltf\" has {} (mode {}) in its mesh 1 \"Rope\", which make no triangles "
                        "and are not shown",
                        kind, mode));
        EXPECT_EQ(FailureOf([&] { DecodeGltf(file(false, mode), "rope.gltf"); }),
                  "the glTF file has no triangles, only points and lines")
            << kind;
    }
    // Compares the complete list, so a second warning for a file, or one from the failed
    // decodings, would break the test too.
    EXPECT_EQ(console.Lines(LogType::Warning), warnings);
    // The format's modes end at 6. An unknown one is an error even beside a good triangle, not
    // something to pass over with a warning.
    EXPECT_EQ(FailureOf([&] { DecodeGltf(file(true, 7)); }),
              "the glTF mesh 1 has a primitive of the mode 7, which is none of the format's");
}

}  // namespace
}  // namespace marchland
