/*
 * Tests the script side of the map's vegetation tiles, renderer list and territory meshes. Scripts
 * fill in settings or points, call the native managers, and compare the tables, views and meshes
 * that come back. The error cases check that bad input is reported with the number or name at
 * fault.
 */
#include "bindings/script_test.h"
#include "rendering/fog/render_data_manager.h"
#include "rendering/world_map_types.h"

namespace marchland {
namespace {

using testing::HasSubstr;

class WorldMapBindingTest : public ScriptTest {
protected:
    WorldMapBindingTest() { RegisterWorldMapTypes(); }
};

TEST_F(WorldMapBindingTest, ScriptsAskWhichTilesAQuadNeedsByTheCurrentSettings) {
    // The object is made inactive before the component is added, so the component is never set up.
    // The three calls at the end must then do nothing instead of failing.
    RunScript(R"(
        local object = SceneObject.new("Vegetation")
        object.active = false
        vegetation = object:AddComponent("SceneTreeGrassManager")
        vegetation._tileNeedLoadList, vegetation._codeOffset = {200, 1, 7}, 100
        quad = {Vector2.new(10, 10), Vector2.new(300, 10), Vector2.new(300, 300), Vector2.new(10, 300)}
        tiles = vegetation:GetRectNeedTileIds(quad)
        vegetation:SetVisibleMask({5}, false, false)

        -- It has not been created yet.
        vegetation:TreeGrassRender()
        vegetation:DisposeOutViewAB()
        vegetation:UpdateLastFrameStaticObjShadowFlag())");
    RunFrames();
    // With the offset 100 a code splits into quotient and remainder, and x is the remainder: 200
    // is x 0 in row 2, 1 is x 1 in row 0. The path puts the row first. Tiles keep the order of the
    // list, and 7 lies outside the quad.
    EXPECT_EQ(Show("#tiles, tiles[1].id, tiles[1].abPath, tiles[2].x, vegetation._visibleMask[5]"),
              "2, 200, xxx/xxx_2_0.ab, 1, false");
    EXPECT_THAT(ErrorOf("vegetation._unitLength = 0 vegetation:GetRectNeedTileIds(quad)"), HasSubstr("unit length"));
}

TEST_F(WorldMapBindingTest, TheListOfRenderersIsNilOrALiveView) {
    RunScript("features = RenderDataManager.Instance");
    EXPECT_EQ(Show("features.rendererDataList"), "nil");

    RenderDataManager::Instance()->rendererDataList = {Make<RendererAsset>()};
    // The view writes through: assigning one place past the end makes the native list longer.
    RunScript("list = features.rendererDataList list[2] = list[1]");
    EXPECT_EQ(Show("#features.rendererDataList"), "2");
    // Once the property is set to nil, a view taken earlier raises an error instead of reading an
    // old list.
    EXPECT_THAT(ErrorOf("features.rendererDataList = nil return #list"), HasSubstr("set to nil"));
}

TEST_F(WorldMapBindingTest, ScriptsBuildTerritoryBands) {
    RunScript(R"(
        territories = JtldManger.Instance
        territories._dirColors[2] = Color.new(0.5, 0, 0)
        points = {Vector3.new(0, 0, 0), Vector3.new(1, 0, 1), Vector3.new(9, 0, 0), Vector3.new(8, 0, 1)}
        triangles, uvs, colors = territories:KRVTCreateDataWithServerVertices(points)
        territories:InsertTriangles(points, 0, 1, 2, 3, triangles))");
    // The created triangles are 1 2 0 and 1 3 2, and InsertTriangles adds the same six again to
    // the same table. These indices count from 0, unlike the Lua tables that hold them, so with
    // four points vertex 4 does not exist.
    EXPECT_EQ(Show("table.concat(triangles), #uvs, colors[2].r"), "120132120132, 4, 0.5");
    EXPECT_THAT(ErrorOf("territories:InsertTriangles(points, 0, 1, 2, 4, triangles)"), HasSubstr("no vertex 4"));

    // Each decode returns the next number, even for nil, and CreateJtldMesh takes it as its first
    // argument.
    EXPECT_EQ(Show(R"(territories:DecodeData(nil), territories:DecodeData2(string.pack("<I4i2i2I4", 1, 5, -20, 0)))"),
              "1, 2");
    // Nothing was decoded under 3, so there is no mesh. The packed 5 and -20 are signed tenths and
    // become x 0.5 and z -2.
    EXPECT_EQ(Show("territories:CreateJtldMesh(3, 1), territories:CreateJtldMesh(2, 1).vertices[1]"),
              "nil, (0.5, 0, -2)");
    EXPECT_THAT(ErrorOf("territories:DecodeData('abc')"), HasSubstr("ends inside block 1"));
}

}  // namespace
}  // namespace marchland
