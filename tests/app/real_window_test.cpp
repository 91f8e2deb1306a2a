/*
 * Works a form in a window on a virtual display with clicks and key presses. The game's script
 * prints marks to its output and flushes them every frame, and the test waits for them before it
 * goes on. What the form's handlers report is looked for in the error stream once the game has
 * quit.
 */
#include "app/play_test.h"
#include "support/virtual_display.h"

namespace marchland {
namespace {

using RealWindowTest = PlayTest;

TEST_F(RealWindowTest, ThePointerAndTheKeyboardWorkTheUi) {
    Script("src/main.lua", R"(
        Packages.AddFromText([[<package name="Form">
          <button name="Row" size="100%,30"><label name="title" size="100%"/></button>
          <component name="Drop" size="0,200" fill="#222"><list name="list" rows="Row" size="100%"/></component>
          <component name="Form" size="100%">
            <button name="ok" at="20,20" size="100,30" fill="#444"/>
            <comboBox name="map" at="20,60" size="100,30" dropDown="Drop" items="城市|世界|沙漠"/>
            <input name="id" at="200,20" size="100,30"/>
            <button name="corner" at="100%" pivot="1" size="30"/>
          </component>
        </package>]])
        local form = Packages.Create("Form", "Form")
        Stage.root:AddChild(form)
        local map, id = form:GetChild("map"), form:GetChild("id")
        form:GetChild("ok"):OnClick(function(_, x, y) print_warn("clicked", x, y) end)
        map:OnChange(function() print_warn("picked", map.value) end)
        id:OnSubmit(function() print_warn("typed", id.text) print("submitted") end)
        form:GetChild("corner"):OnClick(function() App.Quit(7) end)
        local width
        Timers.EveryFrame(function()
            if width ~= form.size.x then print("width " .. form.size.x) end
            width = form.size.x
            io.stdout:flush()
        end))");
    VirtualDisplay display;
    // PlayCommand would add --headless, so the command is put together here without it.
    Process game(display.On(Marchland({"play", package, "--data", folder / "data", "--size", "400x300"})));
    game.WaitForOutput("width 400");
    display.FindWindow();

    display.Click(30, 25);
    display.Click(70, 75);
    // The box ends at y = 60 + 30 = 90 and rows are 30 high, so y = 139 falls in the second row of
    // a list opened right below it: 世界.
    display.Click(70, 94 + 45);
    display.Click(250, 35);
    display.Type("Map 2091");
    // Left puts the caret before the 1, BackSpace takes the 9 and 0 replaces it: "Map 2091"
    // becomes "Map 2001".
    for (const char* key : {"Left", "BackSpace", "0", "Return"}) display.Press(key);
    game.WaitForOutput("submitted");
    display.Resize(600, 500);
    game.WaitForOutput("width 600");
    // At 600x500 the corner button covers x 570 to 600 and y 470 to 500. Before the new width is
    // reported it may still lie at its old place.
    display.Click(590, 490);

    const Outcome outcome = game.Wait();
    EXPECT_EQ(outcome.status, 7);
    for (const char* line : {"clicked\t30.0\t25.0\n", "picked\t世界\n", "typed\tMap 2001\n"}) {
        EXPECT_THAT(outcome.errors, testing::HasSubstr(line));
    }
}

}  // namespace
}  // namespace marchland
