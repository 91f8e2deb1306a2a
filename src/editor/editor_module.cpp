/*
 * Turns the editor panel's controls into changes of the one EditorManager, and saves and exports
 * the map. OnBuilt() binds the controls, and from then on their handlers write the brush, the
 * layer and the colouring straight into the manager, which holds that state. A rectangle fill goes
 * from four typed numbers through a clipped range to drawOne(), cell by cell. A save writes the
 * layers first, and goes on to the commit and the export only when no layer failed.
 */
#include "editor/editor_module.h"

#include <filesystem>

#include "editor/camera_ray.h"
#include "editor/data/commits.h"
#include "editor/data/config_files.h"
#include "editor/data/layer_files.h"
#include "editor/data/lua_export.h"
#include "editor/editor_manager.h"
#include "editor/gen_cfg_util.h"
#include "platform/base/text.h"

namespace marchland::editor {
namespace {

constexpr float WORLD_UNITS_PER_MINIMAP_PIXEL = 10;
/// The minimap's row that shows z = 0.
constexpr float MINIMAP_BOTTOM = 150;
constexpr float EDITING_MIN_FOV = 2;
constexpr float EDITING_MAX_FOV = 33;

EditorManager& Editor() { return EditorManager::Instance(); }

// Text that is not a whole number counts as 0, and so does an emptied input. For cxId that makes
// the brush erase.
void Read(const ui::TextInput& input, int& id) { id = ParseInt(input.Text()).value_or(0); }
void Read(const ui::TextInput& input, std::string& ids) { ids = input.Text().empty() ? "0" : input.Text(); }

/// None unless it is a whole number. An emptied input is given "1".
std::optional<int> ReadSide(ui::TextInput& input) {
    if (input.Text().empty()) input.SetText("1");
    return ParseInt(input.Text());
}

std::optional<Cell> ReadCorner(const ui::TextInput& xInput, const ui::TextInput& zInput) {
    // An emptied coordinate counts as 0, but other text that is no number leaves the whole corner
    // none, so that a slip in typing paints nothing.
    const auto read = [](const ui::TextInput& input) { return input.Text().empty() ? 0 : ParseInt(input.Text()); };
    const std::optional<int> x = read(xInput);
    const std::optional<int> z = read(zInput);
    return x && z ? std::optional(Cell{*x, *z}) : std::nullopt;
}

}  // namespace

// Rounds down and not towards zero, or the cells beside the axes would be two units wide: the
// point (3.7, -0.2) lies in cell (3, -1).
CellKey EditorModule::xz2Pos(float x, float z) { return Cell{FloorToInt(x), FloorToInt(z)}.Key(); }

int EditorModule::CompareSortingOrder(CellKey a, CellKey b) {
    const Cell step = Cell::OfKey(a) - Cell::OfKey(b);
    return static_cast<int>(step.x != 0 ? step.x : step.z);
}

void EditorModule::OnBuilt() {
    // The ray comes before the bindings, because BindView() sets the layer's page and
    // SwitchLayer() writes the zoom limits through the ray.
    ray = &CameraRay::Main();
    BindView();
    BindBrush();
    BindAttributes();
    BindCommands();
}

void EditorModule::BindView() {
    OnPage(controller3, "show", [this](int page) { SwitchLayer(page); });
    // Set after the listener is attached, so that this change of page reaches SwitchLayer() like
    // one made by hand.
    controller3->SetPage(static_cast<int>(LayerKind::Small));
    OnPage(controller4, "c1", [](int page) { Editor().changeOrder(page); });
    OnPage(controller5, "c2", [](int page) {
        Editor().bigShowType = static_cast<Coloring>(page);
        Editor().showBigColor();
    });
    OnText(showInput, "showInput", [](ui::TextInput& input) {
        Editor().showUpadteId = input.Text();
        // In another colouring the text is only kept. It takes effect when the update areas are
        // chosen, since that repaints the window too.
        if (Editor().bigShowType == Coloring::UpdateAreas) Editor().showBigColor();
    });
    OnText(inputNum, "inputNum", [](ui::TextInput& input) {
        if (const std::optional<int> side = ReadSide(input)) Editor().RebuildBigWindow(*side);
    });
    OnClick(btnSmall, "btnSmall", [this] {
        Editor().showStr = btnSmall->IsSelected();
        Editor().changeQuads();
    });
}

void EditorModule::BindBrush() {
    OnPage(controller1, "can", [](int page) { Editor().walkType = page; });
    OnPage(controller2, "num", [this](int page) { PickBrushSide(page); });
    OnText(numInput, "numTxt", [this](ui::TextInput& input) {
        if (const std::optional<int> side = ReadSide(input)) TypeBrushSide(*side);
    });
    OnText(jscxId, "jscxId", [](ui::TextInput& input) { Read(input, Editor().cxId); });
}

void EditorModule::BindAttributes() {
    // The type of `value` picks the Read() that parses the text. Typing stores the value even
    // while the switch is off, and switching on reads the input again, so that the brush starts
    // with what the input shows. The handlers hold references into the panel and the manager, so
    // neither may move while the controls live.
    const auto bind = [this](int number, Handle<ui::Button>& toggle, Handle<ui::TextInput>& input, bool& selected,
                             auto& value) {
        OnText(input, fmt::format("input{}", number), [&value](ui::TextInput& typed) { Read(typed, value); });
        OnClick(toggle, fmt::format("btn{}", number), [&toggle, &input, &selected, &value] {
            selected = toggle->IsSelected();
            if (selected) Read(*input, value);
        });
    };
    AttributeBrush& brush = Editor();
    bind(1, btn1, input1, brush.areaSelected, brush.areaId);
    bind(2, btn2, input2, brush.updateAreaSelected, brush.updateAreaId);
    bind(3, btn3, input3, brush.surfaceSelected, brush.surfaceId);
    bind(4, btn4, input4, brush.weatherSelected, brush.weatherId);
}

void EditorModule::BindCommands() {
    Bind(posInput1, "posInput1");
    Bind(posInput2, "posInput2");
    Bind(posInput3, "posInput3");
    Bind(posInput4, "posInput4");
    OnClick(creat4Btn, "creat4Btn", [this] { docreat4BtnClick(); });
    OnClick(buildBtn3, "buildBtn3", doBuildBtn3Click);
    Bind(point, "point");
    Bind(map, "map");
    map->clicked.Add([this](const ui::TouchEvent& touch) { doMapClick(touch.position); });
}

void EditorModule::OnPage(Handle<ui::Controller>& field, std::string_view controller, std::function<void(int)> handle) {
    field = &GetController(controller);
    // The page is read when the event fires, not when it is bound. The handler refers to the field
    // itself, which must therefore stay in place.
    field->changed.Add([&field, handle = std::move(handle)] { handle(field->Page()); });
}

void EditorModule::OnText(Handle<ui::TextInput>& field, std::string_view child,
                          std::function<void(ui::TextInput&)> handle) {
    Bind(field, child);
    field->changed.Add([&field, handle = std::move(handle)] { handle(*field); });
}

void EditorModule::OnClick(Handle<ui::Button>& field, std::string_view child, std::function<void()> handle) {
    Bind(field, child);
    field->clicked.Add([handle = std::move(handle)](const ui::TouchEvent&) { handle(); });
}

void EditorModule::SwitchLayer(int page) {
    const auto layer = static_cast<LayerKind>(page);
    Editor().showType = layer;
    // A page past the last layer still lands in showType, which then names no layer. The windows
    // and the zoom limits are left alone here.
    if (layer > LayerKind::Big) return;
    ray->minFov = EDITING_MIN_FOV;
    ray->maxFov = EDITING_MAX_FOV;
    if (layer == LayerKind::LT) Editor().showOrHidSmallLT(1);
    if (layer == LayerKind::Small) Editor().showOrHidSmall(1);
    if (layer == LayerKind::Big) Editor().showOrHidBig(1);
}

// The buttons and the input set one value, so each shows what the other chose. A side with no button is page 0.
void EditorModule::PickBrushSide(int side) {
    Editor().drawType = side;
    // A text that already means this number is not rewritten, so picking 3 while the input reads 3
    // leaves it untouched. Page 0 has no side to show and leaves the text as well.
    if (side > 0 && ParseInt(numInput->Text()) != side) numInput->SetText(std::to_string(side));
}

void EditorModule::TypeBrushSide(int side) {
    // The page goes first, because its listener may run PickBrushSide() and store the page as the
    // side. With 6 pages, a typed 12 selects page 0, which could store 0; the assignment below
    // then puts 12 back.
    controller2->SetPage(side > 0 && side < controller2->PageCount() ? side : 0);
    Editor().drawType = side;
}

void EditorModule::doMapClick(Vector2 global) {
    const Vector2 local = map->GlobalToLocal(global);
    // The marker is placed in the coordinates that the map's own position uses, so the map's
    // position is added to the local point.
    point->SetPosition(local + map->Position());
    // The minimap's y runs down while z runs up, hence the subtraction. A click at (40, 30) jumps
    // to x = 400 and z = (150 - 30) * 10 = 1200.
    ray->JumpTo(local.x * WORLD_UNITS_PER_MINIMAP_PIXEL, (MINIMAP_BOTTOM - local.y) * WORLD_UNITS_PER_MINIMAP_PIXEL);
}

void EditorModule::docreat4BtnClick() {
    const std::optional<Cell> first = ReadCorner(*posInput1, *posInput3);
    const std::optional<Cell> last = ReadCorner(*posInput2, *posInput4);
    if (!first || !last) return;
    // The keys of other coordinates would be those of other cells.
    const CellRange range = CellRange{*first, *last}.Within(KEY_STRIDE);
    // Counted after the clipping, so far corners alone do not refuse a fill. A clipped range of
    // 5000 by 5000 would be 25,000,000 cells, more than the 16,777,216 allowed, and paints
    // nothing.
    if (range.Count() > EditorManager::LARGEST_PAINT) {
        return Editor().showKey(fmt::format("范围过大 One fill paints at most {} cells", EditorManager::LARGEST_PAINT));
    }
    range.ForEach([](Cell cell) { Editor().drawOne(cell.Key()); });
}

void EditorModule::doBuildBtn3Click() {
    EditorManager& editor = Editor();
    const std::optional<std::string> folder = ConfigFolder();
    if (!folder) return editor.showKey("未保存 Not saved: this platform has no config folder");

    const std::vector<std::string> failures = SaveLayers(*folder, GenCfgUtil::Instance().sceneMapId.value(), editor);
    for (const std::string& failure : failures) editor.Report(failure);
    if (!failures.empty()) return;
    // Marked as saved before the export, because the layers are written by now. A failing export
    // is reported, but does not make the map count as unsaved.
    editor.savedChangeCount = editor.changeCount;
    EditorManager::Commit(*folder, LAYERS_MESSAGE);
    try {
        const bool exported = toLuaCfg(*folder);
        editor.showKey(exported ? "已保存并导出 Saved and exported"
                                : "已保存 Saved; no config.txt says where to export");
    } catch (const Error& error) {
        editor.Report(fmt::format("The map is saved, but {}", error.what()));
    }
}

bool EditorModule::toLuaCfg(const std::string& cPath) {
    const auto folders = ReadIfPresent(cPath + std::string(FOLDER_LIST_FILE), ParseFolderList);
    if (!folders) return false;
    // Every folder is exported before the first commit, so an Error here leaves none of them
    // committed.
    ExportModules(*folders, GenCfgUtil::Instance().sceneMapId.value(), Editor());
    for (const ExportFolder& folder : *folders) {
        if (!folder.IsCommitted()) continue;
        EditorManager::Commit(std::filesystem::absolute(folder.path).lexically_normal().string(), LAYERS_MESSAGE);
    }
    return true;
}

}  // namespace marchland::editor
