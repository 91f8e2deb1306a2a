#include "editor/cell_window.h"

#include <algorithm>

#include "editor/editor_package.h"
#include "platform/scene/layers.h"
#include "platform/ui/world_panel.h"

namespace marchland::editor {
namespace {

constexpr float HEIGHT_ABOVE_GROUND = 0.01f;
constexpr Vector3 LYING_FLAT{90, 0, 0};

}  // namespace

void CellWindow::Build(int side) {
    for (const CellObject& cell : std::exchange(_objects, {})) cell.object->DestroyNow();
    _side = std::max(side, 0);
    CellRange{{}, {_side - 1, _side - 1}}.ForEach([this](Cell offset) { _objects.push_back(MakeObject(offset)); });
    MoveTo({});
}

CellWindow::CellObject CellWindow::MakeObject(Cell offset) const {
    SceneObject& object = SceneObject::New("mapGird");
    object.SetLayer(Service<Layers>().Define(CELL_LAYER));
    object.GetTransform().SetLocalAngles(LYING_FLAT);
    object.GetTransform().SetLocalScale(Vector3(static_cast<float>(_cellSide) / PosCell::SIDE));
    auto& panel = object.AddComponent<ui::WorldPanel>();
    panel.package = PACKAGE;
    panel.item = "PosCell";
    panel.SetTouchable(false);
    return {&object, &dynamic_cast<PosCell&>(panel.Content()), offset};
}

void CellWindow::CentreOn(Cell centre) { MoveTo({centre.x / _cellSide - _side / 2, centre.z / _cellSide - _side / 2}); }

void CellWindow::MoveTo(Cell corner) {
    _corner = corner;
    for (const CellObject& cell : _objects) {
        const Cell place = _corner + cell.offset;
        cell.object->GetTransform().SetLocalPosition({place.x * _cellSide, HEIGHT_ABOVE_GROUND, place.z * _cellSide});
    }
}

void CellWindow::Paint(const Looks& looks) {
    for (const CellObject& cell : _objects) cell.content->SetLook(looks(_corner + cell.offset));
}

void CellWindow::Show(int mapSide) {
    for (const CellObject& cell : _objects) cell.object->SetActive((_corner + cell.offset).IsWithin(mapSide));
}

void CellWindow::PutOnLayer(int layer) {
    for (const CellObject& cell : _objects) cell.object->SetLayer(layer);
}

PosCell* CellWindow::At(CellKey key) const {
    const Cell offset = Cell::OfKey(key) - _corner;
    return offset.IsWithin(_side) ? _objects[offset.x * _side + offset.z].content.Get() : nullptr;
}

}  // namespace marchland::editor
