/*
 * Feeds touches, text and keys to the input service and runs an engine frame after each, so that a
 * call returns with its input already stepped through.
 */
#include "support/ui_test.h"

namespace marchland {
namespace {

void RunFrame(float seconds = 0.02f) { Engine::Current().RunFrame(seconds); }

}  // namespace

void AddTestPackage(std::string_view items) {
    Service<ui::Packages>().AddFromBytes(fmt::format("<package name='Test'>{}</package>", items), "Test", {});
}

Vector2 CentreOf(const ui::Widget& widget) { return widget.LocalToGlobal(widget.Size() / 2.0f); }

void TouchAt(TouchPhase phase, Vector2 point, int finger, float frameSeconds) {
    Service<Input>().FeedTouch(phase, finger, ui::FlipY(point));
    RunFrame(frameSeconds);
}

// Takes two frames, so the press and the release never fall in the same one.
void ClickAt(Vector2 point) {
    TouchAt(TouchPhase::Began, point);
    TouchAt(TouchPhase::Ended, point);
}

void TypeText(std::string text) {
    Service<Input>().FeedText(std::move(text));
    RunFrame();
}

void PressKey(Key key) {
    Service<Input>().FeedKey(key);
    RunFrame();
}

}  // namespace marchland
