#include <random>

#include "platform/base/text.h"
#include "platform/graphics/gltf.h"
#include "support/drawing_test.h"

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

std::string BinaryGltf(std::string_view document) {
    const auto word = [](std::size_t number) { return std::string(reinterpret_cast<const char*>(&number), 4); };
    const float numbers[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, /* coordinates */ 0, 1, 1, 1, 0, 0.25f};
    const std::string data = std::string(reinterpret_cast<const char*>(numbers), sizeof numbers) +
                             std::string("\xFF\0\0\xFF\0\xFF\0\xFF\0\0\xFF\x33\0\1\2\0", 16);
    const std::string text = std::string(document) + std::string(4 - document.size() % 4, ' ');
    const std::string chunks = word(text.size()) + "JSON" + text + word(data.size()) + std::string("BIN\0", 4) + data;
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

TEST_F(Formats, AGltfSceneBecomesOneMeshInOurSpace) {
    const Handle<Mesh> mesh = DecodeGltf(BinaryGltf(TRIANGLE));
    EXPECT_THAT(mesh->Vertices(), ElementsAre(Near({0, 0, -2}), Near({3, 0, -2}), Near({0, 1, -2})));
    EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 2, 1));
    EXPECT_THAT(mesh->Uvs(), ElementsAre(Vector2(0, 0), Vector2(1, 0), Vector2(0, 0.75f)));
    EXPECT_THAT(mesh->Colors(), ElementsAre(RED, GREEN, IsColor({0, 0, 1, 0.2f})));
    EXPECT_THAT(mesh->GetBounds().extents, Near({1.5f, 0.5f, 0}));
}

TEST_F(Formats, ABadGltfFileIsAnErrorThatSaysWhy) {
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {R"("byteOffset": 72)", R"("byteOffset": 60)", "index 255 points outside"},
        {R"("byteOffset": 36)", R"("byteOffset": 60)", "reaches outside its buffer"},
        {R"("buffer": 0,)", R"("buffer": 0, "byteOffset": 18446744073709551615,)", "glTF"},
        {R"("POSITION": 0)", R"("POSITION": 9)", "no accessor 9"},
        {R"(3, "type": "VEC2")", R"(2, "type": "VEC2")", "TEXCOORD_0 has the wrong length"},
        {R"("children": [1])", R"("children": [0])", "node 0 appears twice"},
        {R"("mesh": 0,)", "", "no triangles"},
        {R"([{"byteLength")", R"([{"uri": "/dev/zero", "byteLength")", "cannot be read"},
        {R"("mesh": 0,)", R"("extras": )" + std::string(100000, '[') + std::string(100000, ']') + ",", "deep"}};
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

TEST_F(Formats, NoDamageToAGltfFileCrashes) {
    const std::string whole = BinaryGltf(TRIANGLE);
    std::mt19937 dice(1);
    for (std::size_t place = 0; place < whole.size(); ++place) {
        EXPECT_NE(FailureOf([&] { DecodeGltf(whole.substr(0, place)); }), "no error");
        std::string damaged = whole;
        damaged[place] = "0159-\xFF"[dice() % 6];
        FailureOf([&] { DecodeGltf(damaged); });
    }
}

TEST_F(Formats, AChangeThatWouldBreakAMeshChangesNothing) {
    Mesh& quad = BuiltinMesh("quad");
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
    EXPECT_EQ(std::tuple(quad.Vertices().size(), quad.Uvs().size(), quad.Triangles().size()), std::tuple(4u, 4u, 6u));
    quad.SetVertices(std::vector<Vector3>(5));
    EXPECT_TRUE(quad.Uvs().empty());
}

TEST_F(Formats, ABadlyLaidOutShaderIsAnErrorWithItsLine) {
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
