/*
 * Drives the map editor through its buttons, text fields and pointer, then checks both the stored
 * data and the panels in the scene. A test opens a map, usually picks a layer, and paints or moves
 * the view; the stored cells change by key, and windows of cell panels around the view show them.
 * A key is x * 10000 + z, so cell 3,7 is 30007, and a big cell covers 4 by 4 small ones. Config
 * files are written before OpenMap, as the editor reads them when the map opens.
 */
#include "editor/editor_test.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pipeline.h"
#include "platform/scene/scene.h"
#include "platform/ui/world_panel.h"

namespace marchland::editor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

class Painting : public EditorTest {
protected:
    // This and LookAt dereference what At returns, so the cell must lie in the window. The step
    // test asserts At before it looks.
    static SceneObject& ObjectAt(const CellWindow& window, Cell cell) {
        return window.At(cell.Key())->Panel()->GetSceneObject();
    }
    static CellLook LookAt(const CellWindow& window, Cell cell) {
        const PosCell& content = *window.At(cell.Key());
        return {content.bg->FillColor(), content.text->Text()};
    }
    // Without Inactive::Include the search passes over hidden panels. The two small windows
    // therefore count once, as only one of them is shown at a time.
    static std::size_t ShownCells() { return Service<Scene>().FindAll<ui::WorldPanel>().size(); }
    static Vector3 CameraPosition() { return Camera::Main()->GetTransform().Position(); }
    static Camera& SecondCamera() { return Service<Scene>().FindWithTag("ShowTag1")->RequireComponent<Camera>(); }
};

TEST_F(Painting, TheWindowsFollowTheViewAndEndAtTheMapsEdges) {
    folder.Write(CONFIG + "sceneObj_2001Cfg.json", R"({"30007": 1, "820039": 1})");
    OpenMap(110);
    EXPECT_EQ(LookAt(Editor().objes, {3, 7}), (CellLook{CELL_GREEN, "30007"}));
    EXPECT_EQ(LookAt(Editor().objesLT, {3, 7}), (CellLook{CELL_GRAY, "30007\n0"}));

    GoTo("100.4", "57.9");
    EXPECT_EQ(TextOf("xTxt") + " " + TextOf("zTxt"), "100 58");
    // The fields round 57.9 to 58, but the window is laid out from the whole cells 100 and 57, so
    // its first cell is 100 - 18 = 82 by 57 - 18 = 39.
    EXPECT_EQ(LookAt(Editor().objes, {82, 39}), (CellLook{CELL_RED, "82,39"}));
    // The window's last corner lies past the map's edge at 110. It is placed all the same but not
    // shown, which leaves columns 82 to 109, 28 of the 36.
    EXPECT_THAT(ObjectAt(Editor().objes, {117, 74}).GetTransform().Position(), Near({117, 0.01f, 74}));
    EXPECT_EQ(ShownCells(), (110 - 82) * 36);

    Click("Regions");
    EXPECT_TRUE(ObjectAt(Editor().objes, {82, 39}).IsActive());
    GoTo("100.5", "57.9");
    // Big cells reach 15 either way from 100 / 4 = 25 and 57 / 4 = 14, so the window spans 10 to
    // 39 and -1 to 28. A map of 110 has 28 big cells a side, so 10 to 27 and 0 to 27 are shown.
    EXPECT_THAT(ObjectAt(Editor().bigObjes, {10, 28}).GetTransform().Position(), Near({40, 0.01f, 112}));
    EXPECT_EQ(ShownCells(), (28 - 10) * 28);
    Click("btnSmall");
    EXPECT_EQ(ShownCells(), (28 - 10) * 28 + (110 - 82) * 36);

    Click("Blocked");
    EXPECT_EQ(LookAt(Editor().objes, {82, 39}).fill, CELL_RED);
    // Both numbers are far beyond the range of an int, and must still give an empty view.
    GoTo("3e38", "-3e38");
    EXPECT_EQ(ShownCells(), 0);
}

TEST_F(Painting, AWindowThatFollowsTheViewStepByStepShowsWhatAFreshOneWould) {
    // Marks, ids and attributes on a diagonal, so that every step brings other looks into view.
    std::string marks = "{";
    std::string ids = "{";
    std::string attributes = "{";
    for (int i = 0; i < 200; i += 3) {
        marks += fmt::format(R"("{}": 1, "{}": 1, )", i * 10000 + i, i * 10000 + i + 1);
        ids += fmt::format(R"("{}": {}, )", i * 10000 + i, i);
        if (i < 50) attributes += fmt::format(R"("{}": "{},1,2", )", i * 10000 + i, i);
    }
    // The last entry ends the list without a trailing comma, and repeats the key that i = 0 has
    // written. The ids differ, 0 and 5, but the expectations read the loaded maps and so hold
    // whichever wins.
    folder.Write(CONFIG + "sceneObj_2001Cfg.json", marks + R"("0": 1})");
    folder.Write(CONFIG + "Lt_2001Cfg.json", ids + R"("0": 5})");
    folder.Write(CONFIG + "sceneBigObj_2001Cfg.json", attributes + R"("0": "7,1,2"})");
    OpenMap();

    // Works out each look from the stored data and the centre alone, so a panel that kept a label,
    // colour or position from an earlier step is found out.
    const auto expectFresh = [&](int centreX, int centreZ) {
        SCOPED_TRACE(fmt::format("the view on {},{}", centreX, centreZ));
        const EditorManager& editor = Editor();
        // Counts the cells of one axis that lie on the map of 200: a centre of 3 gives 21 - 0 =
        // 21, and one of 190 gives 200 - 172 = 28.
        const auto onMap = [](int centre) { return std::min(centre + 18, 200) - std::max(centre - 18, 0); };
        ASSERT_EQ(ShownCells(), onMap(centreX) * onMap(centreZ));
        // Only the lower end is cut off at the map. Cells from 200 on have panels too, which must
        // be right although they are not shown.
        for (int x = std::max(centreX - 18, 0); x < centreX + 18; ++x) {
            for (int z = std::max(centreZ - 18, 0); z < centreZ + 18; ++z) {
                const CellKey key = x * 10000 + z;
                ASSERT_TRUE(editor.objes.At(key) && editor.objesLT.At(key)) << x << "," << z;
                // Marks are coloured only while the small layer is shown, and ids only in the LT
                // layer, but the labels stay the same in both.
                const bool marked = editor.showType == LayerKind::Small && editor.cfgMap.Find(key);
                const int* id = editor.cfgMapLT.Find(key);
                ASSERT_EQ(LookAt(editor.objes, {x, z}),
                          (CellLook{marked ? CELL_RED : CELL_GRAY, fmt::format("{},{}", x, z)}));
                const Color idColor = editor.showType == LayerKind::LT && id ? colorArr[*id % 12] : CELL_GRAY;
                ASSERT_EQ(LookAt(editor.objesLT, {x, z}),
                          (CellLook{idColor, fmt::format("{},{}\n{}", x, z, id ? *id : 0)}));
                ASSERT_THAT(ObjectAt(editor.objes, {x, z}).GetTransform().Position(), Near({x, 0.01f, z}));
            }
        }
        for (int x = std::max(centreX / 4 - 15, 0); x < centreX / 4 + 15; ++x) {
            for (int z = std::max(centreZ / 4 - 15, 0); z < centreZ / 4 + 15; ++z) {
                ASSERT_TRUE(editor.bigObjes.At(x * 10000 + z)) << x << "," << z;
                const std::string* found = editor.bigCfgMap.Find(x * 10000 + z);
                ASSERT_EQ(LookAt(editor.bigObjes, {x, z}), (CellLook{CELL_GRAY, found ? *found : ""}));
                ASSERT_THAT(ObjectAt(editor.bigObjes, {x, z}).GetTransform().Position(), Near({4 * x, 0.01f, 4 * z}));
            }
        }
    };
    // The first steps move by one cell, by three, and back on both axes, so most of the window
    // overlaps the one before. The jump to 3,2 shares no cell with it, as rows 21 to 56 give way
    // to rows below 20, and 190,171 runs past the far edge.
    const std::pair<int, int> steps[] = {{40, 40}, {41, 40}, {41, 43}, {38, 39}, {3, 2}, {190, 171}, {149, 171}};
    // The middle of a cell, as the view's centre is found on the ground within rounding.
    const auto goTo = [&](int x, int z) {
        GoTo(fmt::format("{}.5", x), fmt::format("{}.5", z));
        expectFresh(x, z);
    };
    for (const auto& [x, z] : steps) goTo(x, z);

    // What the brush paints in between.
    Click("Mark");
    PaintAt(150.5f, 172.5f);
    EXPECT_TRUE(Editor().cfgMap.Find(1500172));
    goTo(151, 172);
    Click("LT");
    Enter("jscxId", "-3");
    PaintAt(152.5f, 172.5f);
    EXPECT_EQ(LookAt(Editor().objesLT, {152, 172}).label, "152,172\n-3");
    goTo(152, 172);
}

TEST_F(Painting, TheBrushPaintsEachLayerUpToTheMapsEdge) {
    OpenMap(64);
    GoTo("62", "10");
    Click("Mark");
    Click("3");
    // The brush grows from the touched cell towards higher x and z. A side of 3 at 62,10 would
    // reach column 64, which is off this map, so six cells remain of nine.
    PaintAt(62.5f, 10.5f);
    EXPECT_THAT(Editor().cfgMap.Entries(),
                ElementsAre(testing::Key(620010), testing::Key(620011), testing::Key(620012), testing::Key(630010),
                            testing::Key(630011), testing::Key(630012)));
    EXPECT_EQ(LookAt(Editor().objes, {63, 12}).fill, CELL_RED);
    Click("Erase");
    // The side is cut to the map before cells are counted, so this stroke covers 2 * 53 cells from
    // 62,11 on and is not refused as too large.
    Enter("numTxt", "2000000000");
    PaintAt(62.5f, 11.5f);
    EXPECT_THAT(Editor().cfgMap.Entries(), ElementsAre(testing::Key(620010), testing::Key(630010)));

    Click("LT");
    Click("1");
    Enter("jscxId", "14");
    PaintAt(60.5f, 9.5f);
    EXPECT_THAT(Editor().cfgMapLT.Entries(), ElementsAre(Pair(600009, 14)));
    // By the rule of the step test, id 14 takes colour 14 % 12 = 2 of the array, which is red.
    EXPECT_EQ(LookAt(Editor().objesLT, {60, 9}), (CellLook{CELL_RED, "60,9\n14"}));
    EXPECT_THAT(console.Lines(LogType::Warning), ElementsAre("009=======================2"));
    // Text that is no number makes the brush remove the id.
    Enter("jscxId", "x");
    PaintAt(60.5f, 9.5f);
    EXPECT_THAT(Editor().cfgMapLT.Entries(), IsEmpty());

    Click("Regions");
    for (const auto& [number, value] : {std::pair("1", "3"), {"2", "5,8"}, {"3", "1"}, {"4", "2"}}) {
        Enter(std::string("input") + number, value);
        Click(std::string("btn") + number);
    }
    PaintAt(60.5f, 9.5f);
    // Cell 60,9 lies in big cell 60 / 4 = 15, 9 / 4 = 2. The value of the second field comes last,
    // since it may itself be a list.
    EXPECT_THAT(Editor().bigCfgMap.Entries(), ElementsAre(Pair(150002, "3,1,2,5,8")));
    Click("Weather");
    EXPECT_EQ(LookAt(Editor().bigObjes, {15, 2}), (CellLook{CELL_RED, "2"}));
    Click("Updates");
    Enter("showInput", "8");
    EXPECT_EQ(LookAt(Editor().bigObjes, {15, 2}).label, "5,8");
}

TEST_F(Painting, AStrokeOfTooManyCellsIsRefusedWhole) {
    OpenMap(5000);
    Click("Mark");
    Enter("numTxt", "10000");
    // Cut to the map, the stroke is still 5000 * 5000 = 25000000 cells, above the limit of
    // 16777216. Nothing of it may be painted.
    PaintAt(0.5f, 0.5f);
    EXPECT_THAT(Toast(), HasSubstr("at most 16777216 cells"));
    EXPECT_THAT(Editor().cfgMap.Entries(), IsEmpty());

    Enter("numTxt", "2");
    PaintAt(0.5f, 0.5f);
    EXPECT_THAT(Editor().cfgMap.Entries(), SizeIs(4));
    Click("buildBtn3");
    EXPECT_THAT(ReadFile(CONFIG + "sceneObj_2001Cfg.json"), HasSubstr("10001"));
}

TEST_F(Painting, ABigCellWithNoAttributesLeftIsRemoved) {
    folder.Write(CONFIG + "sceneBigObj_2001Cfg.json", R"({"0": "3,0,0,0"})");
    OpenMap();
    Click("Regions");
    Click("btn1");
    // A point just off the map must not be rounded towards zero into big cell 0,0.
    PaintAt(-0.5f, 1);
    EXPECT_EQ(LookAt(Editor().bigObjes, {0, 0}).label, "3,0,0,0");
    // The stroke clears the 3, which leaves only zeros, and such an entry is dropped rather than
    // stored.
    PaintAt(0.5f, 1);
    EXPECT_THAT(Editor().bigCfgMap.Entries(), IsEmpty());
    EXPECT_EQ(LookAt(Editor().bigObjes, {0, 0}), CellLook());
}

TEST_F(Painting, TheRectangleFillSkipsCoordinatesWithoutAKey) {
    // The bounds are first and last x, then first and last z, both ends included. An empty field
    // counts as 0, but a word fills nothing. Coordinates stop at 9999, since z = 10000 would give
    // the key of the next column's first cell. The count is taken after that cut, so the case from
    // 9999 on paints one cell, while the last case asks for 100000000 and is refused.
    const std::pair<std::array<std::string, 4>, std::vector<CellKey>> cases[] = {
        {{"1", "2", "4", "4"}, {10004, 20004}},
        {{"", "", "", "1"}, {0, 1}},
        {{"1", "2", "5", "3"}, {}},
        {{"0", "two", "0", "0"}, {}},
        {{"3", "3", "-2000000000", "0"}, {30000}},
        {{"9999", "2147483647", "9999", "2147483647"}, {99999999}},
        {{"0", "9999", "0", "9999"}, {}},
    };
    OpenMap();
    Click("Mark");
    for (const auto& [bounds, keys] : cases) {
        Editor().cfgMap = {};
        Fill(bounds);
        std::vector<CellKey> painted;
        for (const auto& entry : Editor().cfgMap.Entries()) painted.push_back(entry.first);
        EXPECT_EQ(painted, keys) << bounds[1];
    }
    EXPECT_THAT(Toast(), HasSubstr("at most"));
}

TEST_F(Painting, TheBigWindowIsRebuiltWithTheTypedSide) {
    OpenMap();
    Click("Regions");
    // The side is held between 0 and 150, and an empty field counts as 1, which is then written
    // back into it.
    for (const auto& [typed, side] : {std::pair("200", 150), {"many", 150}, {"0", 0}, {"-3", 0}, {"", 1}}) {
        Enter("inputNum", typed);
        EXPECT_EQ(Editor().bigObjes.ObjectCount(), side * side) << typed;
    }
    EXPECT_EQ(TextOf("inputNum"), "1");
    // Two small windows and one big cell are left, 2593 panels, so those of the former big windows
    // are gone. Hidden panels must be included, as the small windows are hidden here.
    EXPECT_EQ(Service<Scene>().FindAll<ui::WorldPanel>(Inactive::Include).size(), 2 * 36 * 36 + 1);
}

TEST_F(Painting, AButtonReleasedOverTheUiIsReleased) {
    OpenMap();
    Click("Mark");
    const Vector2 overPanel = CentreOf(Control("creat4Btn"));
    RightButton(TouchPhase::Began, OnScreen(0.5f, 0.5f));
    RightButton(TouchPhase::Moved, OnScreen(2.5f, 0.5f));
    RightButton(TouchPhase::Moved, overPanel);
    RightButton(TouchPhase::Ended, overPanel);
    // The button went up over a panel, so this move must not go on painting. The stroke before it
    // painted only where a move was reported, which is why 1,0 is missing between 0,0 and 2,0.
    TouchAt(TouchPhase::Moved, OnScreen(4.5f, 4.5f));
    EXPECT_THAT(Editor().cfgMap.Entries(), ElementsAre(testing::Key(0), testing::Key(20000)));

    TouchAt(TouchPhase::Began, SCREEN_CENTRE);
    TouchAt(TouchPhase::Ended, overPanel);
    const Vector3 released = CameraPosition();
    TouchAt(TouchPhase::Moved, {100, 300});
    EXPECT_EQ(CameraPosition(), released);
}

TEST_F(Painting, BothCamerasPanZoomAndJump) {
    OpenMap();
    // The camera stands 16.66514 short of the viewed point on both axes: 0 - 16.66514 here, and
    // 150 - 16.66514 = 133.33486 after the jump below.
    const Vector3 start{-16.66514f, 20, -16.66514f};
    EXPECT_THAT(CameraPosition(), Near(start));
    TouchAt(TouchPhase::Began, SCREEN_CENTRE);
    TouchAt(TouchPhase::Moved, SCREEN_CENTRE + Vector2(-56, 28));
    TouchAt(TouchPhase::Ended, SCREEN_CENTRE + Vector2(-56, 28));
    // One unit to the right and 1 / 0.56 ahead, of a camera that is turned by 45 degrees.
    EXPECT_THAT(CameraPosition(), Near(start + Vector3(1 / 0.56f + 1, 0, 1 / 0.56f - 1) / std::sqrt(2.0f)));
    EXPECT_EQ(TextOf("xTxt") + " " + TextOf("zTxt"), "2 1");

    Service<Input>().FeedWheel(1 / 6.0f);
    RunFrames(1, 0.02f);
    // A frame of 0.02 s covers a fifth of the way, from 33 to 29.9. At that rate 0.5 s would be
    // five times the way, so the next frame must stop at 17.5.
    EXPECT_NEAR(Camera::Main()->fieldOfView, 33 + (17.5 - 33) * 0.2, 1e-3);
    RunFrames(1, 0.5f);
    EXPECT_NEAR(SecondCamera().fieldOfView, 17.5, 1e-3);

    ClickAt(Control("map").LocalToGlobal({15, 135}));
    // As "far" is no number, the whole jump is dropped, and the view stays where the click on the
    // map took it.
    GoTo("far", "3");
    EXPECT_THAT(SecondCamera().GetTransform().Position(), Near({133.33486f, 20, 133.33486f}));
    EXPECT_EQ(CentreOf(Control("point")), Control("map").LocalToGlobal({15, 135}));

    CameraRay::Main().ChangeCamera(false);
    TouchAt(TouchPhase::Began, SCREEN_CENTRE);
    TouchAt(TouchPhase::Moved, SCREEN_CENTRE + Vector2(-10, 0));
    // In this mode the drag moves the camera along the world's x axis, scaled by the field of
    // view, here by 2.625, and the coordinate fields do not follow.
    EXPECT_THAT(CameraPosition(), Near({133.33486f + 10 * 17.5f / 2 * 0.03f, 20, 133.33486f}));
    EXPECT_EQ(TextOf("xTxt"), "150");
}

TEST_F(Painting, APaintedCellIsDrawnWhereItWasPaintedAndUnderThePanels) {
    OpenMap();
    GoTo("20", "20");
    Click("Mark");
    PaintAt(18.5f, 20.5f);
    Click("On top");
    EXPECT_THAT(console.Lines(LogType::Info), Contains("-----------popo"));
    Service<Pipeline>().StartDrawing();
    RunFrames(2, 1);
    const Image frame = Graphics::CaptureScreen();
    // Screen points and image rows count from opposite ends, so y is flipped before the pixel is
    // read.
    const auto pixel = [&](Vector2 point) { return frame.Pixel(point.x, ui::FlipY(point).y); };
    const auto isRed = [&](Vector2 point) { return pixel(point).r > 3 * pixel(point).g; };
    EXPECT_TRUE(isRed(OnScreen(18.5f, 20.2f)));
    // Each of these points lies in a direct neighbour of cell 18,20, so a cell drawn one off in
    // either direction would fail.
    EXPECT_FALSE(isRed(OnScreen(17.5f, 20.2f)) || isRed(OnScreen(18.5f, 19.2f)) || isRed(OnScreen(18.5f, 21.2f)));
    const Color saveButton = pixel(Control("buildBtn3").LocalToGlobal({10, 10}));
    EXPECT_GT(saveButton.g, 2 * saveButton.r);
}

}  // namespace
}  // namespace marchland::editor
