#pragma once

#include "editor/data/cell.h"
#include "editor/editor_package.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input.h"

namespace marchland::editor {

class CameraRay;

/// The editor panel: the layer, the brush, the rectangle fill, the minimap and the save button.
class EditorModule final : public Panel {
public:
    /// The key of the cell under a point of the ground.
    static CellKey xz2Pos(float x, float z);
    /// Orders keys by x and then by z: below 0 when `a` comes first.
    static int CompareSortingOrder(CellKey a, CellKey b);

    /// Saves the layers, commits them and exports them. What fails is reported, and ends it.
    static void doBuildBtn3Click();
    /// Exports the modules to the folders that the list in the config folder `cPath` names, and commits those. False
    /// when there is no such list; an Error when the export fails.
    static bool toLuaCfg(const std::string& cPath);
    /// Jumps to the place that the minimap shows at a global point.
    void doMapClick(Vector2 global);
    /// Paints the rectangle between the four typed coordinates.
    void docreat4BtnClick();

    /// Mark or erase; the brush's side; the layer; the small cells' order; the big cells' colouring.
    Handle<ui::Controller> controller1, controller2, controller3, controller4, controller5;
    /// The switch and the value of the area, the update areas, the surface and the weather.
    Handle<ui::Button> btn1, btn2, btn3, btn4;
    Handle<ui::TextInput> input1, input2, input3, input4;
    /// The update areas to colour.
    Handle<ui::TextInput> showInput;
    /// The side of the big window.
    Handle<ui::TextInput> inputNum;
    /// The side of the brush.
    Handle<ui::TextInput> numInput;
    /// The id for the LT layer.
    Handle<ui::TextInput> jscxId;
    /// The rectangle's first and last x, and its first and last z.
    Handle<ui::TextInput> posInput1, posInput2, posInput3, posInput4;
    Handle<ui::Button> creat4Btn;
    Handle<ui::Button> btnSmall;
    Handle<ui::Button> buildBtn3;
    /// The minimap and its marker.
    Handle<ui::Button> map;
    Handle<ui::Widget> point;
    Handle<CameraRay> ray;

private:
    void OnBuilt() override;
    void BindView();
    void BindBrush();
    void BindAttributes();
    void BindCommands();

    /// Each looks a control up and listens to it.
    void OnPage(Handle<ui::Controller>& field, std::string_view controller, std::function<void(int)> handle);
    void OnText(Handle<ui::TextInput>& field, std::string_view child, std::function<void(ui::TextInput&)> handle);
    void OnClick(Handle<ui::Button>& field, std::string_view child, std::function<void()> handle);

    void SwitchLayer(int page);
    void PickBrushSide(int side);
    void TypeBrushSide(int side);
};

}  // namespace marchland::editor
