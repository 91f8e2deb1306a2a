/*
 * Shows one message, plays the transition "t0" on it, and then starts the timer that destroys the
 * panel.
 */
#include "editor/piao_zi_cell.h"

#include <glm/common.hpp>

#include "platform/ui/stage.h"

namespace marchland::editor {
namespace {

constexpr float ABOVE_MIDDLE = 150;
/// The height of the title in the toast, before and after it has risen.
constexpr float START_Y = 55;
constexpr float END_Y = 19;
constexpr float SECONDS_TO_STAY = 1;

}  // namespace

void PiaoZiCell::OnBuilt() {
    Bind(title, "title");
    eff = &GetTransition("t0");
}

void PiaoZiCell::ShowKey(std::string_view word) {
    title->SetText(word);
    // Rounded up with one pixel to spare: a text 80.3 wide gets a label 82 wide.
    title->SetSize(glm::ceil(title->TextSize()) + 1.0f);
    SetPosition((ui::ScreenSize() - Size()) * 0.5f - Vector2(0, ABOVE_MIDDLE));
    Show();
    eff->SetValue("start", {Size().x * 0.5f, START_Y});
    eff->SetValue("end", {Size().x * 0.5f, END_Y});
    eff->Play([this] { tc = Service<ui::Timers>().After(SECONDS_TO_STAY, [this] { Destroy(); }); });
}

void PiaoZiCell::Teardown() {
    // The timer's callback holds a bare `this`, so it must not fire after the teardown.
    if (tc) tc->Stop();
    Panel::Teardown();
}

}  // namespace marchland::editor
