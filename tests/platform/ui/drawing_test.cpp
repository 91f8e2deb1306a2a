/*
 * Draws widgets built from package text and compares the result with exact pixels, boxes of lit
 * pixels, raw frame bytes or draw counters. UI coordinates run down from the top-left corner while
 * image rows count up from the bottom, so pixels are read through ColorAt, and InkOf reduces a
 * picture to one rectangle for a colour channel. The fixture registers a text label and a coloured
 * cell, and AddCell hangs that cell in the world as a panel. Tests change a widget and draw again,
 * so later expectations build on earlier steps.
 */
#include "support/drawing_test.h"

#include "platform/base/text.h"
#include "platform/device/screen.h"
#include "platform/graphics/texture.h"
#include "platform/ui/graph.h"
#include "platform/ui/immediate_ui.h"
#include "platform/ui/label.h"
#include "platform/ui/picture.h"
#include "platform/ui/world_panel.h"
#include "support/ui_test.h"

namespace marchland::ui {
namespace {

using enum TouchPhase;

/// At a UI pixel.
Color ColorAt(const Image& picture, int x, int y) { return picture.Pixel(x, picture.Height() - 1 - y); }

/// The UI pixels around all that are mostly lit in the channel; empty when there are none.
Rect InkOf(const Image& picture, float Color::*channel = &Color::r) {
    // The maximum stays at zero only when no pixel is lit, because even a lit pixel at 0,0 raises
    // it to 1,1. That is how the empty case is told apart at the end.
    Vector2 min(1e6f), max;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (ColorAt(picture, x, y).*channel < 0.4f) continue;
            min = glm::min(min, Vector2(x, y));
            // The far edge is one past the pixel, so a single lit pixel gives a box of size 1 by 1
            // and not 0 by 0.
            max = glm::max(max, Vector2(x + 1, y + 1));
        }
    }
    return max == Vector2() ? Rect() : Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

std::string BytesOf(const Image& picture) { return {picture.Data(), picture.Data() + picture.ByteCount()}; }

class UiDrawingTest : public DrawingTest {
protected:
    UiDrawingTest() {
        AddTestPackage(R"(
            <label name="Text" size="64" fontSize="20" valign="top"/>
            <component name="Cell" size="100">
              <graph name="bg" size="100" fill="#f00"/><label name="text" size="100" fontSize="24" color="#000"/>
            </component>)");
    }

    /// Its top-left corner at the world point, and 20 units wide.
    static WorldPanel& AddCell(Vector3 position, Color fill) {
        // The item is 100 units wide, and the scale of 0.2 brings it to 20.
        SceneObject& object = SceneObject::New("Cell");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(Vector3(0.2f));
        auto& panel = object.AddComponent<WorldPanel>();
        panel.package = "Test";
        panel.item = "Cell";
        panel.Content().Child<Graph>("bg").SetFillColor(fill);
        return panel;
    }
};

// The first box spans x 4 to 23 and y 2 to 11, with its 2-pixel line drawn inside, so green turns
// to red at x = 6. A radius of 10 on a box of 20 makes a circle, which leaves the corner at 31,3
// blue. The third box starts at -2 and is 30 wide, but its parent clips it to x 4 to 13 and y 30
// to 39. Half-transparent red over blue gives the colour called half.
TEST_F(UiDrawingTest, BoxesCoverExactlyTheirPixelsOverTheScene) {
    AddPixelCamera().backgroundColor = BLUE;
    AddTestPackage(R"(
        <component name="Boxes">
          <graph at="4,2" size="20,10" fill="#f00" line="#0f0" lineWidth="2"/>
          <graph at="30,2" size="20" fill="#f00" radius="10"/>
          <component at="4,30" size="10" clip="true" alpha="0.5"><graph at="-2" size="30" fill="#f00"/></component>
        </component>)");
    ShowItem("Boxes");
    const Image picture = DrawFrame();
    const Color half{0.5f, 0, 0.5f, 1};
    const std::vector<std::tuple<int, int, Color>> cases{
        {3, 5, BLUE},  {4, 5, GREEN},   {5, 5, GREEN},  {6, 5, RED},    {10, 1, BLUE}, {10, 2, GREEN},
        {10, 9, RED},  {23, 11, GREEN}, {24, 11, BLUE}, {31, 3, BLUE},  {40, 3, RED},  {40, 12, RED},
        {3, 35, BLUE}, {4, 30, half},   {13, 39, half}, {14, 35, BLUE}, {8, 40, BLUE},
    };
    for (const auto& [x, y, color] : cases) EXPECT_THAT(ColorAt(picture, x, y), IsColor(color)) << x << "," << y;
    // Filled, outlined, rounded, clipped and faded boxes must all fit in one batch.
    EXPECT_EQ(Graphics::Counters().drawCalls, 1);
}

TEST_F(UiDrawingTest, AButtonAndItsChildrenShowItsState) {
    AddTestPackage(R"(
        <button name="Button" size="40" toggle="true" fill="#fff" hover.fill="#f00" pressed.fill="#0f0"
                selected.fill="#00f"><graph size="4" fill="#f00" when="selected"/></button>)");
    ShowItem("Button");
    // The steps share one button, so their order matters: the pointer is outside at 50, hovers at
    // 20, presses, and its release toggles the button on. Pixel 1,1 lies in the small child, which
    // shows its own red only once the button is selected; until then the button's ground is seen
    // there.
    const std::vector<std::tuple<TouchPhase, float, Color, Color>> steps{
        {Moved, 50, WHITE, WHITE}, {Moved, 20, RED, RED}, {Began, 20, GREEN, GREEN}, {Ended, 20, BLUE, RED}};
    for (const auto& [phase, place, ground, mark] : steps) {
        TouchAt(phase, Vector2(place));
        const Image picture = DrawFrame();
        EXPECT_THAT(ColorAt(picture, 20, 20), IsColor(ground));
        EXPECT_THAT(ColorAt(picture, 1, 1), IsColor(mark));
    }
}

TEST_F(UiDrawingTest, AnImageStandsUprightAndGoesWithItsTexture) {
    Image pixels = FilledImage(8, 8, GREEN);
    // Row 7 is the top row of the 8, so the red pixel must appear at the top-left corner of the
    // UI. An upside-down picture would put it at y = 7.
    pixels.SetPixel(0, 7, RED);
    const auto texture = Make<Texture2D>(pixels);
    const auto picture = Make<Picture>();
    picture->SetTexture(texture.Get());
    Service<Stage>().Root().AddChild(*picture);
    EXPECT_EQ(InkOf(DrawFrame()), (Rect{0, 0, 1, 1}));
    // The picture still refers to the texture, and must draw nothing rather than fail.
    texture->Destroy();
    EXPECT_EQ(InkOf(DrawFrame(), &Color::g), Rect());
}

TEST_F(UiDrawingTest, TextIsAlignedBrokenAndColoured) {
    Label& label = ShowItem<Label>("Text");
    label.SetText("国");
    label.EditStyle().align = Align::Middle;
    label.EditStyle().verticalAlign = Align::Middle;
    const Rect centred = InkOf(DrawFrame());
    EXPECT_NEAR(centred.x + centred.width / 2, 32, 1);
    EXPECT_NEAR(centred.y + centred.height / 2, 32, 1.5);
    EXPECT_NEAR(centred.width, 17, 2);

    label.SetText("<color=#FF0000>国</color>\n<color=#00FF00>国</color>");
    const Image twoLines = DrawFrame();
    // Both lines hold the same character, so the distance between the tops of their ink is exactly
    // the line height.
    EXPECT_EQ(InkOf(twoLines, &Color::g).y - InkOf(twoLines).y, 23);
    EXPECT_EQ(InkOf(twoLines, &Color::b), Rect());

    // A Chinese character is as wide as the font's size, and a line 23 high.
    label.EditStyle().overflow = Overflow::Wrap;
    // Three characters of 20 fit into the label's 64, so five take two lines. The full stop may
    // not begin a line, so the third character moves down with it and the widest line is 40. An
    // empty line between breaks counts as 23, and so does an empty text.
    const std::vector<std::pair<std::string, Vector2>> sizes{
        {"一二三四五", {60, 46}}, {"一二三。", {40, 46}}, {"一\n\n二", {20, 69}}, {"", {0, 23}}};
    for (const auto& [text, size] : sizes) {
        label.SetText(text);
        EXPECT_EQ(label.TextSize(), size) << text;
    }
    label.SetText("word");
    const float wordWidth = label.TextSize().x;
    label.SetText("word word word");
    // Each word stands on its own line, 3 * 23 = 69, and the spaces at the breaks add nothing to
    // the width.
    EXPECT_EQ(label.TextSize(), Vector2(wordWidth, 69));
}

TEST_F(UiDrawingTest, InvalidBytesShowAsReplacementCharacters) {
    Label& label = ShowItem<Label>("Text");
    label.SetText("a\uFFFDb");
    const std::string expected = BytesOf(DrawFrame());
    // The literal is split because a hexadecimal escape takes in as many digits as follow, and "b"
    // is one.
    label.SetText(
        "a\xFF"
        "b");
    EXPECT_EQ(BytesOf(DrawFrame()), expected);
    // A colour of two digits and a tag that ends within a three-byte character are no valid
    // markup. The wide ink shows that such text is drawn and not swallowed.
    label.SetText("<color=#12></color><color=\xE4\xB8");
    EXPECT_GT(InkOf(DrawFrame()).width, 50);
}

TEST_F(UiDrawingTest, TextSurvivesAFullAtlas) {
    Label& label = ShowItem<Label>("Text");
    label.SetText("Ag国");
    const std::string expected = BytesOf(DrawFrame());

    // This label never joins the stage. Measuring its 500 large characters is enough to fill the
    // atlas shared with the first label, so the frames compared below should hold the same
    // picture.
    const auto flood = Make<Label>();
    flood->EditStyle().fontSize = 128;
    std::string text;
    for (char32_t character = 0x4E00; character < 0x4E00 + 500; ++character) AppendCodePoint(text, character);
    flood->SetText(text);
    flood->TextSize();
    label.TextSize();
    EXPECT_EQ(BytesOf(DrawFrame()), expected) << "from the old pages";
    // Nothing in the style is changed; the call is there for its effect on the label, so that the
    // second frame comes from the new pages.
    label.EditStyle();
    EXPECT_EQ(BytesOf(DrawFrame()), expected) << "from the new";
}

// World y points up and the screen is 64 high, so a panel at y = 50 begins at UI y = 14. The near
// panel covers x 10 to 30, leaving the far one visible from 30 to 40. The quad at z = -1 lies in
// front of both and hides only a corner of the red, which leaves the red box unchanged.
TEST_F(UiDrawingTest, PanelsLieInTheSceneAndFollowEveryChange) {
    Camera& camera = AddPixelCamera();
    WorldPanel& near = AddCell({10, 50, 0}, RED);
    AddCell({20, 50, 5}, GREEN);
    AddQuad({0, 30, 12, 4}, *ColorMaterial(BLUE), -1);
    Image picture = DrawFrame();
    EXPECT_EQ(InkOf(picture), (Rect{10, 14, 20, 20}));
    EXPECT_EQ(InkOf(picture, &Color::g), (Rect{30, 14, 10, 20}));
    EXPECT_THAT(ColorAt(picture, 11, 32), IsColor(BLUE));

    // From x = -15 only the last 5 of 20 units reach the screen, and y = 20 puts the top at 64 -
    // 20 = 44.
    near.GetTransform().SetPosition({-15, 20, 0});
    EXPECT_EQ(InkOf(DrawFrame()), (Rect{0, 44, 5, 20}));
    near.Content().Child("bg").SetSize({100, 50});
    EXPECT_EQ(InkOf(DrawFrame()), (Rect{0, 44, 5, 10}));
    near.GetSceneObject().SetLayer(9);
    camera.cullingMask = LayerBit(0);
    EXPECT_EQ(InkOf(DrawFrame()), Rect());
    // The mask is opened again so that the next empty result depends on the inactive object alone.
    camera.cullingMask = ALL_LAYERS;
    near.GetSceneObject().SetActive(false);
    EXPECT_EQ(InkOf(DrawFrame()), Rect());
}

TEST_F(UiDrawingTest, PanelsAreTouchedThroughTheHitTestCameraAndCarryTheirObjectsTag) {
    Stage& stage = Service<Stage>();
    stage.hitTestCamera = &AddPixelCamera();
    WorldPanel& near = AddCell({10, 50, 0}, RED);
    WorldPanel& far = AddCell({20, 50, 5}, GREEN);
    far.GetSceneObject().tag = "CityBuilding";
    const auto panelAt = [&](Vector2 point) {
        const Widget* hit = stage.WidgetAt(point);
        return hit ? hit->Panel() : nullptr;
    };
    EXPECT_EQ(panelAt({25, 20}), &near);
    EXPECT_EQ(panelAt({25, 10}), nullptr);
    // The panel's corner is at 10,14 and its scale is 0.2, so the local point is (25 - 10) / 0.2 =
    // 75 and (20 - 14) / 0.2 = 30.
    EXPECT_THAT(Vector3(near.Content().GlobalToLocal({25, 20}), 0), Near({75, 30, 0}));
    EXPECT_THAT(Vector3(near.Content().LocalToGlobal({75, 30}), 0), Near({25, 20, 0}));

    // An untouchable panel lets the touch through to the one behind it, which also covers this
    // point.
    near.SetTouchable(false);
    ASSERT_EQ(panelAt({25, 20}), &far);
    Widget& hit = *stage.WidgetAt({25, 20});
    EXPECT_EQ(hit.DisplayObject().GetTransform().Parent(), &far.GetTransform());
    EXPECT_EQ(hit.InheritedTag(), "CityBuilding");
    far.GetSceneObject().Destroy();
    // The destroyed object is gone only after a frame has run.
    RunFrames();
    EXPECT_EQ(panelAt({25, 20}), nullptr);
}

TEST_F(UiDrawingTest, ThousandsOfLabelledPanelsTakeFewDraws) {
    // The cells reach from -600 to 600 across and from -620 to 560 in height, so the view is
    // enlarged to take them in.
    AddPixelCamera().orthographicSize = 700;
    for (int i = 0; i < 3500; ++i) {
        WorldPanel& cell = AddCell({i % 60 * 20 - 600, i / 60 * 20 - 600, 0}, RED);
        cell.Content().Child<Label>("text").SetText(fmt::format("{:04}", i));
    }
    RunFrames();
    // A cell is one quad for its box and one for each of its four digits, at two triangles a quad.
    // The format pads to four digits, so cell 7 reads "0007" and costs as much as cell 3499.
    EXPECT_EQ(Graphics::Counters().triangles, 3500 * (1 + 4) * 2);
    EXPECT_LE(Graphics::Counters().drawCalls, 20);
}

TEST_F(UiDrawingTest, AWidgetIsPaintedOffScreenWhileAnyoneAsks) {
    const auto cell = Service<Packages>().Create<Container>("Test", "Cell");
    // The cell is not on the stage, and its position must not shift what is painted: the ink below
    // starts at 0,0.
    cell->SetPosition({500, 500});
    cell->Child("bg").SetSize({30, 10});
    cell->EnterPainting(1);
    cell->EnterPainting(2);
    // Each number is a separate request. Painting goes on while 2 is still held, and the texture
    // goes at once when that is given up too.
    cell->LeavePainting(1);
    RunFrames();
    ASSERT_TRUE(cell->PaintingTexture());
    const Image painted = cell->PaintingTexture()->ReadPixels();
    EXPECT_EQ(painted.Width(), 100);
    EXPECT_EQ(InkOf(painted, &Color::a), (Rect{0, 0, 30, 10}));
    cell->LeavePainting(2);
    EXPECT_FALSE(cell->PaintingTexture());
}

TEST_F(UiDrawingTest, AnImmediateLabelLastsOneFrame) {
    ImmediateUi& immediate = Service<ImmediateUi>();
    Subscription pass = immediate.pass.Subscribe([&] { immediate.DrawLabel({10, 10, 44, 40}, "国国国", 20, RED); });
    const Rect ink = InkOf(DrawFrame());
    EXPECT_GE(ink.x, 10);
    // Three characters of 20 need 60, but the rectangle is 44 wide. More than one must show, as
    // the ink passes 10 + 20, and none may cross the right edge at 10 + 44.
    EXPECT_THAT(ink.x + ink.width, testing::AllOf(testing::Gt(30), testing::Le(54)));
    // Dropping the subscription stops the drawing, and nothing may linger from the frame before.
    pass = {};
    EXPECT_EQ(InkOf(DrawFrame()), Rect());
}

}  // namespace
}  // namespace marchland::ui
