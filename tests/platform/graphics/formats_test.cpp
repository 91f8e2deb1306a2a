/*
 * Checks what mesh and shader data is accepted, what it turns into and which message refuses it.
 * Most of it rests on one small glTF document, TRIANGLE, which BinaryGltf packs into a binary
 * file; tests swap pieces of its text before packing, while the bytes behind it stay the same. The
 * decoded mesh is then compared in our space, where z and v run the other way from the file's. The
 * remaining tests decode the output of the gltfpack tool, which must be installed, edit a built-in
 * mesh and compile badly laid out shaders.
 */
#include <random>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/graphics/gltf.h"
#include "support/drawing_test.h"
#include "support/process.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Formats = EngineTest;

/// One triangle that faces +z, two units along z, with coordinates, and colours as bytes.
constexpr std::string_view TRIANGLE = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [{"translation": [0, 0, 2], "children": [1]}, {"mesh": 0, "scale": [3, 1, 1]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "COLOR_0": 2}, "indices": 3}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 0, "byteOffset": 60, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"},
        {"bufferView": 0, "byteOffset": 72, "componentType": 5121, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 76}], "buffers": [{"byteLength": 76}]})";

// Packs a document and the triangle's 76 bytes into a binary glTF file: a header of 12 bytes, then
// a JSON chunk and a BIN chunk, each led by its length and its type. The data is the same whatever
// the document says, so a changed document can point at the wrong bytes on purpose.
std::string BinaryGltf(std::string_view document) {
    // Takes the low four bytes of the number, which come first only on a little-endian machine,
    // the order that glTF asks for.
    const auto word = [](std::size_t number) { return std::string(reinterpret_cast<const char*>(&number), 4); };
    // These 15 floats fill bytes 0 to 59: positions, then coordinates from byte 36. Next come
    // three RGBA colours from byte 60, the indices 0, 1, 2 from byte 72 and one byte of padding.
    // The explicit length of 16 keeps the zero bytes, at the first of which a plain C string would
    // end.
    const float numbers[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, /* coordinates */ 0, 1, 1, 1, 0, 0.25f};
    const std::string data = std::string(reinterpret_cast<const char*>(numbers), sizeof numbers) +
                             std::string("\xFF\0\0\xFF\0\xFF\0\xFF\0\0\xFF\x33\0\1\2\0", 16);
    // A chunk's length must be a multiple of four. This adds one to four spaces, so a document
    // that already fits gets four more, which JSON allows.
    const std::string text = std::string(document) + std::string(4 - document.size() % 4, ' ');
    const std::string chunks = word(text.size()) + "JSON" + text + word(data.size()) + std::string("BIN\0", 4) + data;
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

TEST_F(Formats, AGltfSceneBecomesOneMeshInOurSpace) {
    const Handle<Mesh> mesh = DecodeGltf(BinaryGltf(TRIANGLE));
    // The parent moves the triangle to z = 2 and the child stretches x by 3, so (1, 0, 0) becomes
    // (3, 0, 2), and then (3, 0, -2) in our mirrored space. The mirroring is also why the triangle
    // below reads 0, 2, 1.
    EXPECT_THAT(mesh->Vertices(), ElementsAre(Near({0, 0, -2}), Near({3, 0, -2}), Near({0, 1, -2})));
    EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 2, 1));
    EXPECT_THAT(mesh->Uvs(), ElementsAre(Vector2(0, 0), Vector2(1, 0), Vector2(0, 0.75f)));
    // The last colour's alpha byte is 0x33 = 51, and 51 / 255 = 0.2.
    EXPECT_THAT(mesh->Colors(), ElementsAre(RED, GREEN, IsColor({0, 0, 1, 0.2f})));
    EXPECT_THAT(mesh->GetBounds().extents, Near({1.5f, 0.5f, 0}));
}

TEST_F(Formats, ABadGltfFileIsAnErrorThatSaysWhy) {
    // Each case gives the text to replace, its replacement and a part of the message. Indices read
    // from byte 60 meet the colour byte 255. Coordinates read from there need 24 bytes and would
    // end at 84 of 76. The huge offset is 2^64 - 1, to which adding 76 wraps around to 75, so a
    // check that merely adds would let it pass. A node that is its own child must not be followed
    // for ever, nor may 100000 nested brackets exhaust the stack.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {R"("byteOffset": 72)", R"("byteOffset": 60)", "index 255 points outside"},
        {R"("byteOffset": 36)", R"("byteOffset": 60)", "reaches outside its buffer"},
        {R"("buffer": 0,)", R"("buffer": 0, "byteOffset": 18446744073709551615,)", "glTF"},
        {R"("POSITION": 0)", R"("POSITION": 9)", "no accessor 9"},
        {R"(3, "type": "VEC2")", R"(2, "type": "VEC2")", "TEXCOORD_0 has the wrong length"},
        {R"("children": [1])", R"("children": [0])", "node 0 appears twice"},
        {R"("mesh": 0,)", "", "no triangles"},
        {R"([{"byteLength")", R"([{"uri": "/dev/zero", "byteLength")", "cannot be read"},
        {R"("mesh": 0,)", R"("extras": )" + std::string(100000, '[') + std::string(100000, ']') + ",", "deep"},
        {R"("scenes")", R"("extensionsRequired": ["KHR_draco_mesh_compression"], "scenes")",
         "needs the extension KHR_draco_mesh_compression"},
        {R"("scenes")", R"("extensionsRequired": "KHR_mesh_quantization", "scenes")", "extensionsRequired"}};
    for (const auto& [part, replacement, complaint] : cases) {
        const std::string bytes = BinaryGltf(ReplaceAll(TRIANGLE, part, replacement));
        EXPECT_THAT(FailureOf([&] { DecodeGltf(bytes); }), HasSubstr(complaint));
    }
    // A picture named as a mesh, and a text file.
    for (const std::string& bytes : {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "[]"s, ""s}) {
        EXPECT_EQ(FailureOf([&] { DecodeGltf(bytes); }), "not a glTF file");
    }
    EXPECT_THAT(FailureOf([&] { DecodeGltf(" {\"asset\": ["); }), StartsWith("malformed JSON"));
}

TEST_F(Formats, AGltfTextureTransformMovesTheCoordinatesOfItsSet) {
    // TEXCOORD_1 reads the first coordinates of the positions: (0, 0), (0, 1), (0, 0).
    const std::string twoSets =
        ReplaceAll(ReplaceAll(TRIANGLE, R"("COLOR_0": 2}, "indices": 3)",
                              R"("COLOR_0": 2, "TEXCOORD_1": 4}, "indices": 3, "material": 0)"),
                   R"("type": "SCALAR"}])",
                   R"("type": "SCALAR"}, {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC2"}])");
    // Cuts off the document's closing brace, appends a material whose base colour texture is the
    // given JSON, and closes it again. Doubled braces are fmt's way to write single ones.
    const auto withTexture = [&](std::string_view texture) {
        return fmt::format(R"({}, "materials": [{{"pbrMetallicRoughness": {{"baseColorTexture": {}}}}}]}})",
                           twoSets.substr(0, twoSets.size() - 1), texture);
    };
    // The file's coordinates are (0, 1), (1, 1), (0, 0.25), with v counting down. A transform maps (u, v) to
    // offset + rotation * scale * (u, v), where a rotation by r maps (1, 0) to (cos r, -sin r).
    const std::pair<std::string, std::vector<Vector2>> cases[] = {
        {R"({"index": 0})", {{0, 0}, {1, 0}, {0, 0.75f}}},
        {R"({"index": 0, "extensions": {"KHR_texture_transform": {"offset": [0.5, 0.25], "scale": [2, 4]}}})",
         {{0.5f, -3.25f}, {2.5f, -3.25f}, {0.5f, -0.25f}}},
        {R"({"index": 0, "extensions": {"KHR_texture_transform": {"rotation": 1.5707963267948966}}})",
         {{1, 1}, {1, 2}, {0.25f, 1}}},
        {R"({"index": 0, "extensions": {"KHR_texture_transform": {"offset": [1, 0], "rotation": 3.141592653589793,
            "scale": [1, 2]}}})",
         {{1, 3}, {0, 3}, {1, 1.5f}}},
        {R"({"index": 0, "texCoord": 1})", {{0, 1}, {0, 0}, {0, 1}}},
        {R"({"index": 0, "extensions": {"KHR_texture_transform": {"texCoord": 1, "offset": [0.5, 0]}}})",
         {{0.5f, 1}, {0.5f, 0}, {0.5f, 1}}},
    };
    // For example, the offset (0.5, 0.25) and scale (2, 4) take (0, 1) to (0.5, 4.25), and turning
    // v over gives 1 - 4.25 = -3.25. The transform must therefore come before v is turned over. In
    // the last case the extension's own texCoord wins over the texture's.
    for (const auto& [texture, uvs] : cases) {
        const Handle<Mesh> mesh = DecodeGltf(BinaryGltf(withTexture(texture)));
        ASSERT_EQ(mesh->Uvs().size(), uvs.size()) << texture;
        for (std::size_t i = 0; i < uvs.size(); ++i) {
            EXPECT_NEAR(mesh->Uvs()[i].x, uvs[i].x, 1e-6) << texture << " at " << i;
            EXPECT_NEAR(mesh->Uvs()[i].y, uvs[i].y, 1e-6) << texture << " at " << i;
        }
    }
    const std::string badOffset =
        withTexture(R"({"index": 0, "extensions": {"KHR_texture_transform": {"offset": [1, "x"]}}})");
    EXPECT_THAT(FailureOf([&] { DecodeGltf(BinaryGltf(badOffset)); }), HasSubstr("offset"));
}

TEST_F(Formats, AGltfFileFromGltfpackHasTheTextureCoordinatesOfItsSource) {
    // A quad of 2 by 1 units with a texture; its coordinates count from the bottom-left, as ours do.
    folder.Write("quad.obj", R"(mtllib quad.mtl
v 0 0 0
v 2 0 0
v 2 1 0
v 0 1 0
vt 0.25 0.5
vt 3 0.5
vt 3 2
vt 0.25 2
usemtl stone
f 1/1 2/2 3/3
f 1/1 3/3 4/4
)");
    folder.Write("quad.mtl", "newmtl stone\nmap_Kd stone.png\n");
    folder.Write("stone.png", Image(4, 4).EncodePng());
    const std::pair<Vector3, Vector2> corners[] = {
        {{0, 0, 0}, {0.25f, 0.5f}}, {{2, 0, 0}, {3, 0.5f}}, {{2, 1, 0}, {3, 2}}, {{0, 1, 0}, {0.25f, 2}}};
    const auto pack = [&](const std::vector<std::string>& options) {
        Command command{{"gltfpack", "-i", folder / "quad.obj", "-o", folder / "quad.glb"}};
        command.words.insert(command.words.end(), options.begin(), options.end());
        OutputOf(command);
        return ReadFile(folder / "quad.glb");
    };
    // Twelve bits of coordinates over 2.75 give steps of 0.0007.
    const std::pair<const char*, std::vector<std::string>> outputs[] = {{"quantized", {}}, {"plain", {"-noq"}}};
    for (const auto& [output, options] : outputs) {
        const Handle<Mesh> mesh = DecodeGltf(pack(options));
        ASSERT_EQ(mesh->Vertices().size(), 4u) << output;
        for (std::size_t i = 0; i < 4; ++i) {
            // The tool may reorder vertices, so each one is matched to its corner by position,
            // with some room for quantized positions.
            const auto corner = std::ranges::find_if(
                corners, [&](const auto& each) { return glm::distance(each.first, mesh->Vertices()[i]) < 0.01f; });
            ASSERT_NE(corner, std::end(corners)) << "no corner at vertex " << i;
            EXPECT_NEAR(mesh->Uvs()[i].x, corner->second.x, 1e-3) << output;
            EXPECT_NEAR(mesh->Uvs()[i].y, corner->second.y, 1e-3) << output;
        }
    }
    EXPECT_EQ(FailureOf([&] { DecodeGltf(pack({"-c"})); }),
              "the glTF file needs the extension EXT_meshopt_compression, which is not supported");
}

TEST_F(Formats, NoDamageToAGltfFileCrashes) {
    const std::string whole = BinaryGltf(TRIANGLE);
    std::mt19937 dice(1);
    for (std::size_t place = 0; place < whole.size(); ++place) {
        // A file cut short at any length, even to nothing, must be refused.
        EXPECT_NE(FailureOf([&] { DecodeGltf(whole.substr(0, place)); }), "no error");
        std::string damaged = whole;
        // One of six characters, the byte 0xFF among them, that can turn numbers into other
        // numbers or break the text. The fixed seed repeats the same damage in every run.
        damaged[place] = "0159-\xFF"[dice() % 6];
        // The result is not compared, for some damage leaves a file that can still be read, such
        // as a change to the padding.
        FailureOf([&] { DecodeGltf(damaged); });
    }
}

TEST_F(Formats, AChangeThatWouldBreakAMeshChangesNothing) {
    Mesh& quad = BuiltinMesh("quad");
    // The quad has 4 vertices, and its indices go up to 3. Three vertices would leave index 3
    // without a vertex; five are enough, but these are not numbers.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] {
             quad.SetTriangles(std::vector{0, 1, 4});
         },
         "index 4 points outside"},
        {[&] {
             quad.SetTriangles(std::vector{0, 1, -1});
         },
         "index -1 points outside"},
        {[&] {
             quad.SetTriangles(std::vector{0, 1});
         },
         "whole triangles"},
        {[&] { quad.SetVertices(std::vector<Vector3>(3)); }, "need 4 vertices"},
        {[&] { quad.SetVertices(std::vector(5, Vector3(NAN))); }, "not finite"},
        {[&] { quad.SetColors(std::vector<Color>(3)); }, "cannot have 3 colours"}};
    for (const auto& [change, complaint] : cases) EXPECT_THAT(FailureOf(change), HasSubstr(complaint));
    // A check made only after storing would show here as a changed count.
    EXPECT_EQ(std::tuple(quad.Vertices().size(), quad.Uvs().size(), quad.Triangles().size()), std::tuple(4u, 4u, 6u));
    // Five vertices satisfy the triangles, but the four old coordinates no longer match them one
    // to one and are dropped.
    quad.SetVertices(std::vector<Vector3>(5));
    EXPECT_TRUE(quad.Uvs().empty());
}

TEST_F(Formats, ABadlyLaidOutShaderIsAnErrorWithItsLine) {
    // Nine vec4s make 36 floats, beyond the limit of 32. The case with \r\n shows that such an
    // ending counts as one line, and the one after it that a pass is judged where the next begins.
    const std::pair<const char*, const char*> cases[] = {
        {"void main() {}", "line 1: the shader has no @pass"},
        {"\n@blend alpha", "line 2: @blend"},
        {"@default _X purple", "line 1: \"purple\" is not a number"},
        {"@instance vec4 a b c d e f g h i", "line 1: an instance can have 32 floats"},
        {"@pass\r\n@cull sideways\r\n", "line 2: expected one of: back, front, off"},
        {"@pass\n@vertex\nvoid main() {}\n@pass", "line 4: the pass that ends here has no @fragment"},
        {"@pass\n@fragment\n#include \"../Copy.shader\"", "line 3: there is no file"}};
    for (const auto& [text, complaint] : cases) {
        EXPECT_THAT(FailureOf([source = text] { Shader("bad", source); }), StartsWith(complaint));
    }
}

}  // namespace

}  // namespace marchland
