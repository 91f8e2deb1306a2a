/*
 * Connects the inputs and buttons to the panel's methods. Coordinates go both ways through the
 * camera ray: updatePos reads the middle of the view into the labels, and btnClick sends the typed
 * numbers back as a jump. Submitting either input does the same as the button.
 */
#include "editor/pos_panel.h"

#include <cmath>

#include "editor/camera_ray.h"
#include "editor/editor_manager.h"
#include "editor/editor_module.h"
#include "platform/base/text.h"
#include "platform/ui/stage.h"

namespace marchland::editor {
namespace {

constexpr float EDITOR_PANEL_TOP = 80;

// To the nearest whole number, halves away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string Rounded(float coordinate) { return std::to_string(FloorToInt(std::round(coordinate))); }

}  // namespace

void PosPanel::OnBuilt() {
    ray = &CameraRay::Main();
    Bind(xInput, "xInput");
    Bind(zInput, "zInput");
    Bind(xTxt, "xTxt");
    Bind(zTxt, "zTxt");
    Bind(btn, "btn");
    Bind(doBtn, "doBtn");
    xInput->changed.Add([this] { xInputChangded(); });
    for (const auto& input : {xInput, zInput}) input->submitted.Add([this] { btnClick(); });
    btn->clicked.Add([this](const ui::TouchEvent&) { btnClick(); });
    doBtn->clicked.Add([this](const ui::TouchEvent&) { doBtnnClick(); });
}

void PosPanel::updatePos() {
    const Vector3 centre = ray->ViewCentre();
    xTxt->SetText(Rounded(centre.x));
    zTxt->SetText(Rounded(centre.z));
    EditorManager::Instance().changeQuads();
}

void PosPanel::btnClick() {
    const std::optional<float> x = ParseFloat(xInput->Text());
    const std::optional<float> z = ParseFloat(zInput->Text());
    if (x && z) ray->JumpTo(*x, *z);
}

void PosPanel::doBtnnClick() {
    // Made at the first click and then kept, so later clicks only toggle it.
    if (!doPanel) {
        doPanel = CreateItem<EditorModule>("EditorPanel");
        doPanel->SetPosition({ui::ScreenSize().x, EDITOR_PANEL_TOP});
    }
    // Having a parent is what counts as being shown.
    doPanel->Parent() ? doPanel->Hide() : doPanel->Show();
}

}  // namespace marchland::editor
