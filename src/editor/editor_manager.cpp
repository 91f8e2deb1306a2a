/*
 * Keeps the layers of the open map and three windows of quads that show the part around the view.
 * Open() replaces the layers and builds the windows; changeQuads() moves them to the view's centre
 * and refreshes them. A stroke goes from darwQuads() through drawOne() to the layer that showType
 * names, where a real change adds to changeCount and recolours the quad if the window has one. The
 * refreshes compare a layer's version and display settings with those last painted to choose
 * between a full and a partial repaint.
 */
#include "editor/editor_manager.h"

#include <algorithm>

#include "editor/camera_ray.h"
#include "editor/data/commits.h"
#include "editor/piao_zi_cell.h"
#include "platform/base/error.h"
#include "platform/scene/layers.h"

namespace marchland::editor {
namespace {

std::string SmallLabel(Cell cell) { return fmt::format("{},{}", cell.x, cell.z); }
std::string LTLabel(Cell cell, int id) { return fmt::format("{},{}\n{}", cell.x, cell.z, id); }

}  // namespace

EditorManager& EditorManager::Instance() { return Service<EditorManager>(); }

void EditorManager::Open(MapLayers layers) {
    // Assigns only the MapLayers part: the layers and their limits change together, and the rest
    // of the editor's state stays.
    static_cast<MapLayers&>(*this) = std::move(layers);
    objes.Build(ROW);
    objes.Paint([this](Cell cell) {
        return CellLook{cfgMap.Find(cell.Key()) ? CELL_GREEN : CELL_GRAY, std::to_string(cell.Key())};
    });
    BuildBigWindow();
    objesLT.Build(ROW);
    objesLT.Paint([this](Cell cell) {
        const int* id = cfgMapLT.Find(cell.Key());
        return CellLook{id ? CELL_GREEN : CELL_GRAY, fmt::format("{}\n{}", cell.Key(), id ? *id : 0)};
    });
    // The looks painted above, with keys for labels, are not those of a refresh, so the next one
    // must paint in full. Versions alone would not force that: a layer that was never changed has
    // version 0 on any map.
    _smallPainted.reset();
    _ltPainted.reset();
}

void EditorManager::RebuildBigWindow(int side) {
    // The cap bounds how many quads are built, whatever side is asked for.
    ROW_BIG = std::min(side, LARGEST_ROW_BIG);
    BuildBigWindow();
}

void EditorManager::BuildBigWindow() {
    bigObjes.Build(ROW_BIG);
    bigObjes.Paint([this](Cell cell) {
        const std::string* attributes = bigCfgMap.Find(cell.Key());
        return CellLook{CELL_GRAY, attributes ? *attributes : ""};
    });
    // The rebuilt window holds none of the looks painted before. It stays hidden until
    // changeQuads() or showOrHidBig() shows it.
    _bigPainted.reset();
    bigObjes.Hide();
}

void EditorManager::Paint(CellWindow& window, std::optional<LookSource>& painted, LookSource source,
                          const CellWindow::Looks& looks) {
    // After a reset `painted` is empty and equals no source, so the whole window is painted.
    if (painted == source) {
        window.PaintChanged(looks);
    } else {
        window.Paint(looks);
        painted = std::move(source);
    }
}

void EditorManager::changeQuads() {
    const Vector3 point = CameraRay::Main().ViewCentre();
    // Rounds down, not toward 0, so that a centre at -0.5 falls in cell -1 and not in cell 0.
    const Cell centre{FloorToInt(point.x), FloorToInt(point.z)};
    // The windows move before the refreshes, so that the looks are worked out for the cells they
    // now cover.
    for (CellWindow* window : {&objes, &bigObjes, &objesLT}) window->CentreOn(centre);
    RefreshSmall();
    RefreshLT();
    showBigColor();
    bigObjes.Show(showType == LayerKind::Big ? BIG_MAX_NUM : 0);
}

void EditorManager::RefreshSmall() {
    const bool edited = showType == LayerKind::Small;
    // `edited` belongs to the source because marked cells are red only while this layer is edited:
    // switching layers repaints though the version is the same.
    Paint(objes, _smallPainted, {cfgMap.Version(), edited}, [&](Cell cell) {
        return CellLook{edited && cfgMap.Find(cell.Key()) ? CELL_RED : CELL_GRAY, SmallLabel(cell)};
    });
    objes.Show(ShowsSmallWindow() ? MAX_NUM : 0);
}

void EditorManager::RefreshLT() {
    const bool edited = showType == LayerKind::LT;
    Paint(objesLT, _ltPainted, {cfgMapLT.Version(), edited}, [&](Cell cell) {
        const int* id = cfgMapLT.Find(cell.Key());
        return CellLook{edited && id ? ColorOfId(*id) : CELL_GRAY, LTLabel(cell, id ? *id : 0)};
    });
    objesLT.Show(edited ? MAX_NUM : 0);
}

void EditorManager::darwQuads(int posX, int posZ) {
    const Cell corner{posX, posZ};
    // The corner is the lowest cell of the brush. A drawType of 3 at (10,20) covers (10,20) to
    // (12,22), 9 cells; at (-1,-1) only the 4 cells from (0,0) to (1,1) remain. The limit below
    // counts what remains, and a drawType of 0 paints nothing. For the big layer the positions are
    // in big cells.
    const CellRange stroke = CellRange{corner, corner + Cell{drawType, drawType} - Cell{1, 1}}.Within(
        showType == LayerKind::Big ? BIG_MAX_NUM : MAX_NUM);
    // Refused whole before it begins, so that no stroke is left half-painted.
    if (stroke.Count() > LARGEST_PAINT) {
        return showKey(
            fmt::format("范围过大 One stroke paints at most {} cells; make the brush smaller", LARGEST_PAINT));
    }
    stroke.ForEach([this](Cell cell) { drawOne(cell.Key()); });
}

void EditorManager::drawOne(CellKey zuobiao) {
    switch (showType) {
        case LayerKind::LT:
            return updateLT(zuobiao);
        case LayerKind::Small:
            return updateSmall(zuobiao, walkType);
        case LayerKind::Big:
            return UpdateBig(zuobiao);
    }
}

void EditorManager::updateSmall(CellKey zuobiao, int type) {
    // Type 1 marks and type 0 erases; other types do nothing. A cell that has an entry is left
    // alone, so a value other than 1 from a file is not overwritten.
    const bool marked = type == 1 && !cfgMap.Find(zuobiao) && cfgMap.Set(zuobiao, 1);
    const bool erased = type == 0 && cfgMap.Remove(zuobiao);
    if (!marked && !erased) return;
    ++changeCount;
    // A cell outside the window has no quad to recolour. It shows up later, because the layer's
    // new version makes the next refresh paint in full.
    if (PosCell* cell = objes.At(zuobiao)) cell->bg->SetFillColor(marked ? CELL_RED : CELL_GRAY);
}

void EditorManager::updateLT(CellKey zuobiao) {
    const bool erases = cxId <= 0;
    // An id of 0 or less erases. Both calls give true only for a real change, so painting the same
    // id again adds 0.
    changeCount += erases ? cfgMapLT.Remove(zuobiao) : cfgMapLT.Set(zuobiao, cxId);
    PosCell* cell = objesLT.At(zuobiao);
    if (!cell) return;
    if (!erases) Console::Warning(fmt::format("009======================={}", cxId % colorArr.size()));
    cell->SetLook({erases ? CELL_GRAY : ColorOfId(cxId), LTLabel(Cell::OfKey(zuobiao), cxId)});
}

void EditorManager::UpdateBig(CellKey key) {
    const std::string* old = bigCfgMap.Find(key);
    // A string of its own, since `old` points into the layer that the next line changes.
    const std::string merged = Merge(old ? *old : std::string_view());
    // All zeros is what a cell without an entry counts as, so it is removed rather than stored.
    changeCount += merged == NO_ATTRIBUTES ? bigCfgMap.Remove(key) : bigCfgMap.Set(key, merged);
    if (PosCell* cell = bigObjes.At(key)) showBigOneColor(key, *cell);
}

CellLook EditorManager::BigLook(CellKey key) const {
    const std::string* attributes = bigCfgMap.Find(key);
    // Without an entry the cell is gray with no label, whatever the colouring.
    return attributes ? LookOfAttributes(*attributes, bigShowType, showUpadteId) : CellLook();
}

void EditorManager::showBigOneColor(CellKey zuobiao, PosCell& cell) const { cell.SetLook(BigLook(zuobiao)); }

void EditorManager::showBigColor() {
    // The look depends on the colouring and the highlighted ids as well as on the layer, so a
    // change of any of the three repaints the window.
    Paint(bigObjes, _bigPainted, {bigCfgMap.Version(), static_cast<int>(bigShowType), showUpadteId},
          [this](Cell cell) { return BigLook(cell.Key()); });
}

// A window is repainted as it is shown: while another layer was edited it was painted gray, as if it were empty.
void EditorManager::showOrHidSmallLT(int v) {
    // Hiding returns before the calls below. The three methods call each other, but only with 0,
    // so that ends after one step.
    if (v == 0) return objesLT.Hide();
    showOrHidBig(0);
    showOrHidSmall(0);
    // Shows the window only if showType is already LT, so that has to be set before this call.
    RefreshLT();
}

void EditorManager::showOrHidSmall(int v) {
    if (v == 0) return objes.Hide();
    showOrHidBig(0);
    showOrHidSmallLT(0);
    RefreshSmall();
}

void EditorManager::showOrHidBig(int v) {
    if (v == 0) return bigObjes.Hide();
    showOrHidSmallLT(0);
    showBigColor();
    // Unlike changeQuads(), this shows the window without asking showType.
    bigObjes.Show(BIG_MAX_NUM);
}

void EditorManager::changeOrder(int v) {
    const std::string_view layer = v == 1 ? RAISED_LAYER : "Default";
    Console::Info(fmt::format("-----------{}", layer));
    // The layer name is logged in any case, but only the small window moves, and only while it is
    // edited.
    if (showType == LayerKind::Small) objes.PutOnLayer(Service<Layers>().Define(layer));
}

void EditorManager::showKey(std::string_view word) {
    // The previous message goes first, so that two quick ones do not overlap.
    if (item) item->Destroy();
    item = CreateItem<PiaoZiCell>("PiaoZiCell");
    item->ShowKey(word);
}

void EditorManager::Report(std::string_view failure) {
    Console::Error(failure);
    showKey(failure);
}

void EditorManager::InvokeCmd(std::string cmd) { Service<Commits>().Start(std::move(cmd)); }

void EditorManager::Commit(std::string_view folder, std::string_view message) {
    try {
        // Only a folder name that is refused, or a launch thread that throws an Error, ends up
        // below. What the client itself does wrong is reported later from its own thread.
        InvokeCmd(CommitArguments(folder, message));
    } catch (const Error& error) {
        Console::Error(error.what());
    }
}

}  // namespace marchland::editor
