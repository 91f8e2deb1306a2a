/*
 * Plays touches, keys and frames against small layouts and checks how buttons, lists, combo boxes,
 * text inputs, transitions and fitted columns respond. The fixture registers one package of
 * layouts, and a test shows an item from it, attaches handlers and compares what they noted in a
 * shared list with the expected sequence. Positions are in stage coordinates, so the numbers in
 * the tests follow from the places and sizes given in the layouts.
 */
#include "platform/ui/combo_box.h"
#include "platform/ui/list.h"
#include "platform/ui/text_input.h"
#include "support/ui_test.h"

namespace marchland::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum TouchPhase;

class ControlsTest : public EngineTest {
protected:
    ControlsTest() {
        // Rows are 30 high throughout, and the list shows 100 of its length. The tabs start on
        // page 1, which selects the second button and hides the graph, as that belongs to pages 0
        // and 2.
        AddTestPackage(R"(
            <button name="Row" size="100%,30"><label name="title" size="100%"/></button>
            <component name="Drop" size="50,100"><list name="list" rows="Row" size="100%"/></component>
            <comboBox name="Combo" at="100,100" size="200,30" dropDown="Drop"><label name="title"/></comboBox>
            <list name="List" at="100,100" size="100,100" rows="Row"/>
            <component name="Tabs" size="100,400" flow="column" gap="10" fit="true">
              <controller name="tab" pages="3" page="1"/>
              <use item="Row" name="first" title="一" selects="tab:0"/>
              <use item="Row" name="second" selects="tab:1"/>
              <graph name="page" size="100,50" pages="tab:0,2"/>
              <use item="Row" name="toggle" toggle="true"/>
            </component>
            <component name="Form">
              <input name="a" at="100,100" size="200,30"/><input name="b" at="100,200" size="200,30" text="old"/>
            </component>
            <component name="Toast">
              <graph name="title"/>
              <transition name="t0">
                <move target="title">
                  <key time="0" value="0" label="start"/><key time="1" value="0" label="end" ease="linear"/>
                </move>
              </transition>
            </component>)");
    }

    Stage& stage = Service<Stage>();
    std::vector<std::string> heard;
};

TEST_F(ControlsTest, RadioButtonsTurnThePageAndTheColumnClosesUp) {
    Container& tabs = ShowItem("Tabs");
    Controller& tab = tabs.GetController("tab");
    auto& first = tabs.Child<Button>("first");
    // Notes the button's state along with the page, to show that the buttons are already up to
    // date when the change is heard.
    tab.changed.Add([&] { heard.push_back(fmt::format("{} {}", tab.Page(), first.IsSelected())); });
    EXPECT_EQ(first.Title(), "一");
    EXPECT_TRUE(tabs.Child<Button>("second").IsSelected());
    // The hidden graph takes up neither its height nor a gap, which leaves three rows and two
    // gaps.
    EXPECT_EQ(tabs.Size().y, 3 * 30 + 2 * 10);

    ClickOn(first);
    // The second click on a selected radio button must neither release it nor report another
    // change.
    ClickOn(first);
    EXPECT_FALSE(tabs.Child<Button>("second").IsSelected());
    EXPECT_EQ(tabs.Child("toggle").Position().y, 2 * 30 + 50 + 3 * 10);
    tab.SetPage(2);
    EXPECT_THAT(heard, ElementsAre("0 true", "2 false"));
    EXPECT_THAT(FailureOf([&] { tab.SetPage(3); }), HasSubstr("pages 0 to 2"));
}

TEST_F(ControlsTest, AToggleHasSwitchedWhenItsClickIsHeard) {
    auto& toggle = ShowItem("Tabs").Child<Button>("toggle");
    toggle.clicked.Add([&](const TouchEvent&) { heard.push_back(toggle.IsSelected() ? "on" : "off"); });
    ClickOn(toggle);
    ClickOn(toggle);
    EXPECT_THAT(heard, ElementsAre("on", "off"));
}

TEST_F(ControlsTest, AListScrollsWithinItsRowsAndADragIsNoClick) {
    List& list = ShowItem<List>("List");
    for (int row = 0; row < 10; ++row) list.AddItem();
    list.itemClicked.Add([&](int index) { heard.push_back(std::to_string(index)); });

    // The drag moves the content along by 35, so the finger ends on the same row where it began.
    // It is the movement alone that keeps this from being a click.
    TouchAt(Began, {150, 180});
    TouchAt(Moved, {150, 145});
    TouchAt(Ended, {150, 145});
    EXPECT_EQ(list.Scroll(), 35);
    // 30 below the list's top plus 35 scrolled is 65, within the third row, which spans 60 to 90.
    ClickAt({150, 130});
    EXPECT_THAT(heard, ElementsAre("2"));
    EXPECT_TRUE(list.Children()[2].As<Button>()->IsSelected());

    Service<Input>().FeedWheel(-100);
    RunFrames();
    // Ten rows are 300 long and 100 are visible, so scrolling stops at 200.
    EXPECT_EQ(list.Scroll(), 200);
    list.ScrollToItem(1);
    // Scrolling goes just far enough to show the row. Row 1 lies above the view and is aligned
    // with its top, at 30, while row 5 lies below and is aligned with the bottom, at 180 - 100 =
    // 80.
    EXPECT_EQ(list.Scroll(), 30);
    list.ScrollToItem(5);
    EXPECT_EQ(list.Scroll(), 80);
    list.DestroyChildren();
    EXPECT_EQ(list.Scroll(), 0);
    EXPECT_EQ(list.SelectedIndex(), -1);
}

TEST_F(ControlsTest, AComboBoxOpensPicksAndCloses) {
    auto& combo = ShowItem<ComboBox>("Combo");
    combo.SetItems({"2001(desert)", "1001"}, {"2001", "1001"});
    combo.touchBegan.Add([&](const TouchEvent&) {
        // Noted as the touch begins, to show that the list already has its two rows by then.
        heard.push_back(std::to_string(combo.DropDown().Child<List>("list").Children().size()));
    });
    combo.changed.Add([&] { heard.push_back(combo.Value()); });
    EXPECT_EQ(combo.Title(), "2001(desert)");

    ClickOn(combo);
    // The drop-down takes the width of the box and the height of its two rows, and opens 4 below
    // the box: 100 + 30 + 4 = 134.
    EXPECT_EQ(combo.DropDown().Area(), (Rect{100, 134, 200, 60}));
    ClickAt({150, 180});
    EXPECT_THAT(heard, ElementsAre("2", "1001"));
    EXPECT_EQ(combo.Title(), "1001");
    EXPECT_FALSE(combo.DropDown().Parent());

    // The box itself is destroyed last, since the other ways still need it. After the drop-down
    // has been destroyed, the next click has to open one again.
    const std::vector<std::function<void()>> waysToClose{
        [&] {
            ClickAt({900, 600});
        },
        [&] { ClickOn(combo); },
        [&] { combo.DropDown().Destroy(); },
        [&] {
            combo.Destroy();
            RunFrames();
        },
    };
    combo.SetPosition({100, 680});
    for (const auto& close : waysToClose) {
        ClickOn(combo);
        // This low on the stage it opens upwards instead, ending 4 above the box.
        EXPECT_EQ(stage.Root().Children().back()->Position().y, 680 - 4 - 60);
        close();
        EXPECT_FALSE(stage.Root().FindChild("Drop"));
    }
}

TEST_F(ControlsTest, AnInputEditsByCharacters) {
    auto& input = ShowItem("Form").Child<TextInput>("a");
    // Each case starts with "a中b" and the caret at its end, then the keys are pressed and an X is
    // typed, which marks where the caret went. Backspace and Delete remove 中 whole although it
    // takes several bytes, and at either end of the text they do nothing. Enter gives up the
    // focus, so its X is lost.
    const std::vector<std::pair<std::vector<Key>, std::string>> cases{
        {{}, "a中bX"},
        {{Key::Left, Key::Backspace}, "aXb"},
        {{Key::Home, Key::Backspace, Key::Right, Key::Delete}, "aXb"},
        {{Key::Home, Key::Left, Key::End, Key::Right, Key::Delete}, "a中bX"},
        {{Key::SelectAll}, "X"},
        {{Key::SelectAll, Key::Left}, "Xa中b"},
        {{Key::Enter}, "a中b"},
    };
    for (const auto& [keys, expected] : cases) {
        input.SetText("");
        ClickOn(input);
        // The input has a single line, so the line break is dropped.
        TypeText("a中\nb");
        for (const Key key : keys) PressKey(key);
        TypeText("X");
        EXPECT_EQ(input.Text(), expected);
    }
}

TEST_F(ControlsTest, TheKeyboardGoesToTheInputThatHasTheFocus) {
    Container& form = ShowItem("Form");
    auto& a = form.Child<TextInput>("a");
    a.changed.Add([&] {
        heard.push_back(a.Text());
        // Setting the text from code is not reported as a change, so this neither calls itself
        // again nor adds an entry.
        if (a.Text().empty()) a.SetText("1");
    });
    TypeText("lost");
    ClickOn(a);
    TypeText("5");
    PressKey(Key::Backspace);
    // A byte that is not valid UTF-8 arrives as the replacement character.
    TypeText("\xFF");
    // Just inside the left edge, which puts the caret before the first character.
    ClickAt({101, 110});
    TypeText("0");
    PressKey(Key::Tab);
    // Tab has selected the old text of the next input, so typing replaces it.
    TypeText("new");
    form.SetVisible(false);
    TypeText("lost");
    EXPECT_THAT(heard, ElementsAre("5", "", "1\uFFFD", "01\uFFFD"));
    EXPECT_EQ(form.Child<TextInput>("b").Text(), "new");
}

TEST_F(ControlsTest, ATransitionPlaysItsLabelledValuesAndEndsWithItsOwner) {
    Container& toast = ShowItem("Toast");
    Transition& rise = toast.GetTransition("t0");
    rise.SetValue("start", {10, 55});
    rise.SetValue("end", {10, 15});
    EXPECT_THAT(FailureOf([&] { rise.SetValue("middle", {}); }), HasSubstr("middle"));

    rise.Play([&] { heard.push_back("done"); });
    EXPECT_EQ(toast.Child("title").Position(), Vector2(10, 55));
    RunFrames(1, 0.25f);
    // A quarter of the way from 55 to 15 at an even pace is 55 - 10 = 45.
    EXPECT_EQ(toast.Child("title").Position(), Vector2(10, 45));
    RunFrames(3, 0.25f);
    EXPECT_THAT(heard, ElementsAre("done"));

    rise.Play([&] { heard.push_back("again"); });
    // Destroying the owner ends the transition without reporting it as done, however many frames
    // follow.
    toast.Destroy();
    RunFrames(8, 0.25f);
    EXPECT_THAT(heard, ElementsAre("done"));
}

TEST_F(ControlsTest, AFittedColumnKeepsItsLengthWhileItFollowsItsParentsWidth) {
    AddTestPackage(R"(<component name="Outer" size="80,0" flow="column" fit="true">
                        <component name="inner" size="100%,0" flow="column" fit="true"><graph size="30"/></component>
                      </component>)");
    Container& outer = ShowItem("Outer");
    // The new height has to pass through both columns at once, without a frame being run, while
    // the width of 80 still comes from the outer one and not from the graph's 30.
    outer.Child<Container>("inner").Children().front()->SetSize({30, 45});
    EXPECT_EQ(outer.Child("inner").Size(), Vector2(80, 45));
    EXPECT_EQ(outer.Size(), Vector2(80, 45));
}

}  // namespace
}  // namespace marchland::ui
