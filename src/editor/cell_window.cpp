#include "editor/cell_window.h"

#include <algorithm>

#include "editor/editor_package.h"
#include "platform/scene/layers.h"
#include "platform/ui/world_panel.h"

namespace marchland::editor {
namespace {

constexpr float HEIGHT_ABOVE_GROUND = 0.01f;
constexpr Vector3 LYING_FLAT{90, 0, 0};

/// The remainder that is never negative.
std::int64_t Remainder(std::int64_t value, std::int64_t side) { return (value % side + side) % side; }

/// The one of the `side` numbers from `first` on that leaves the remainder `slot`.
std::int64_t Covered(std::int64_t first, std::int64_t slot, std::int64_t side) {
    return first + Remainder(slot - first, side);
}

}  // namespace

void CellWindow::Build(int side) {
    for (const CellObject& cell : std::exchange(_objects, {})) cell.object->DestroyNow();
    _side = std::max(side, 0);
    _corner = {};
    CellRange{{}, {_side - 1, _side - 1}}.ForEach([this](Cell cell) { _objects.push_back(MakeObject(cell)); });
}

CellWindow::CellObject CellWindow::MakeObject(Cell cell) const {
    SceneObject& object = SceneObject::New("mapGird");
    object.SetLayer(Service<Layers>().Define(CELL_LAYER));
    object.GetTransform().SetLocalAngles(LYING_FLAT);
    object.GetTransform().SetLocalScale(Vector3(static_cast<float>(_cellSide) / PosCell::SIDE));
    auto& panel = object.AddComponent<ui::WorldPanel>();
    panel.package = PACKAGE;
    panel.item = "PosCell";
    panel.SetTouchable(false);
    object.GetTransform().SetLocalPosition({cell.x * _cellSide, HEIGHT_ABOVE_GROUND, cell.z * _cellSide});
    return {&object, &dynamic_cast<PosCell&>(panel.Content()), cell};
}

void CellWindow::CentreOn(Cell centre) { MoveTo({centre.x / _cellSide - _side / 2, centre.z / _cellSide - _side / 2}); }

void CellWindow::MoveTo(Cell corner) {
    _corner = corner;
    std::size_t slot = 0;
    for (std::int64_t x = 0; x < _side; ++x) {
        const std::int64_t coveredX = Covered(_corner.x, x, _side);
        for (std::int64_t z = 0; z < _side; ++z, ++slot) {
            const Cell cell{coveredX, Covered(_corner.z, z, _side)};
            CellObject& object = _objects[slot];
            if (object.cell == cell) continue;
            object.cell = cell;
            object.stale = true;
            object.object->GetTransform().SetLocalPosition(
                {cell.x * _cellSide, HEIGHT_ABOVE_GROUND, cell.z * _cellSide});
        }
    }
}

void CellWindow::Paint(const Looks& looks) {
    for (CellObject& object : _objects) {
        object.content->SetLook(looks(object.cell));
        object.stale = false;
    }
}

void CellWindow::PaintChanged(const Looks& looks) {
    for (CellObject& object : _objects) {
        if (!object.stale) continue;
        object.content->SetLook(looks(object.cell));
        object.stale = false;
    }
}

void CellWindow::Show(int mapSide) {
    for (CellObject& object : _objects) {
        const bool shown = object.cell.IsWithin(mapSide);
        if (shown == object.shown) continue;
        object.shown = shown;
        object.object->SetActive(shown);
    }
}

void CellWindow::PutOnLayer(int layer) {
    for (const CellObject& object : _objects) object.object->SetLayer(layer);
}

std::size_t CellWindow::SlotOf(Cell cell) const {
    return static_cast<std::size_t>(Remainder(cell.x, _side) * _side + Remainder(cell.z, _side));
}

PosCell* CellWindow::At(CellKey key) const {
    const Cell cell = Cell::OfKey(key);
    if (!(cell - _corner).IsWithin(_side)) return nullptr;
    const CellObject& object = _objects[SlotOf(cell)];
    object.stale = true;
    return object.content.Get();
}

}  // namespace marchland::editor
