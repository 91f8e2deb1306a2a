/*
 * Checks the graphics types as scripts see them: drawing a mesh and reading its pixels, shader
 * globals, temporary render targets and the errors for unusable arguments. Values are set in Lua
 * and mostly read back through Lua too, so conversion is tested in both directions.
 */
#include "bindings/script_test.h"
#include "platform/graphics/temporary_targets.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

using testing::HasSubstr;

class GraphicsScript : public ScriptTest {
protected:
    GraphicsScript() { RegisterGraphicsTypes(); }
};

// The triangle has its right angle on the camera's axis and extends right and up, so it can fill
// only the upper right quarter of the 8 by 8 picture.
TEST_F(GraphicsScript, BuildsAMeshAndReadsItsPictureBack) {
    RunScript(R"(
        local mesh = Mesh.new()
        mesh.vertices = {Vector3.new(0, 0, 5), Vector3.new(0, 9, 5), Vector3.new(9, 0, 5)}
        mesh.triangles = {0, 1, 2}
        local object = SceneObject.new("Corner")
        object:AddComponent("MeshFilter").mesh = mesh
        renderer = object:AddComponent("MeshRenderer")
        renderer.materials = {Material.new(Shader.Builtin("Unlit/Color"))}
        renderer:SetOverride("_Color", Color.new(0, 1, 0))

        local camera = SceneObject.new("Eye"):AddComponent("Camera")
        camera.backgroundColor = Color.new(0, 0, 1)
        camera.targetTexture = RenderTexture.new(8, 8)
        camera:Render()
        picture = camera.targetTexture:ReadPixels())");
    // Pixel (6, 6) is in that quarter and green. Pixel (6, 1) is below the centre and shows the
    // background, which also fixes that rows count from the bottom.
    EXPECT_THAT(Eval<Color>("picture:GetPixel(6, 6)"), IsColor(GREEN));
    EXPECT_THAT(Eval<Color>("picture:GetPixel(6, 1)"), IsColor(BLUE));
}

TEST_F(GraphicsScript, ShaderValuesReadBackAndNilUnsetsThem) {
    // Vectors come back with four components, the missing ones filled with 0. A colour given
    // without alpha gets 1, and nil removes the value set by the case before.
    const std::pair<std::string, std::string> cases[] = {
        {"0.5", "0.5"}, {"Vector2.new(1, 2)", "(1, 2, 0, 0)"}, {"Color.new(1, 0, 0)", "(1, 0, 0, 1)"}, {"nil", "nil"}};
    for (const auto& [given, shown] : cases) {
        RunScript("Shader.SetGlobal('_Value', " + given + ")");
        EXPECT_EQ(Show("Shader.GetGlobal('_Value')"), shown);
    }
    RunScript("texture = Texture2D.new(2, 2); Shader.SetGlobal('_Map', texture); Shader.SetGlobal('_List', {4, 5})");
    // Lua lists count from 1, so index 2 is the 5, read back as a float.
    EXPECT_EQ(Show("Shader.GetGlobal('_Map') == texture, Shader.GetGlobal('_List')[2]"), "true, 5.0");
    // The global does not keep a destroyed texture visible: it reads as nil.
    RunScript("texture:Destroy()");
    EXPECT_EQ(Show("Shader.GetGlobal('_Map')"), "nil");
}

TEST_F(GraphicsScript, GivesBackATemporaryTargetOnce) {
    // Taken in C++ and returned from Lua, so both must count the same target. A second return is
    // an error.
    SetGlobal("target", Service<TemporaryTargets>().Take({4, 4}));
    RunScript("target:GiveBack()");
    EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), 0);
    EXPECT_THAT(ErrorOf("target:GiveBack()"), HasSubstr("not taken"));
}

TEST_F(GraphicsScript, WhatCannotBeDrawnIsAnError) {
    // Several cases sit right at a limit: a mesh without vertices has no point 0, and column 1 is
    // the first one outside a texture 1 wide.
    const std::pair<const char*, const char*> cases[] = {
        {"Mesh.new().triangles = {0, 1, 2}", "points outside"},
        {"Mesh.Builtin('teapot')", "no built-in mesh"},
        {"Shader.Builtin('../x')", "no built-in shader"},
        {"Texture2D.new(1, 1):GetPixel(1, 0)", "outside"},
        {"RenderTexture.new(0, 100000)", "each side must be"},
        {"RenderTexture.new(4, 4, 7)", "no format 7"},
        {"SceneObject.new('x'):AddComponent('Volume'):FindComponent('Smog')", "Smog"}};
    for (const auto& [script, complaint] : cases) EXPECT_THAT(ErrorOf(script), HasSubstr(complaint));
}

}  // namespace

}  // namespace marchland
