#pragma once

#include <functional>
#include <vector>

#include "editor/data/cell.h"
#include "editor/pos_cell.h"
#include "platform/scene/scene_object.h"

namespace marchland::editor {

/// The scene layer of new cell objects, and the one that the second camera draws over everything.
inline constexpr std::string_view CELL_LAYER = "World";
inline constexpr std::string_view RAISED_LAYER = "popo";

/// A square of cell objects that shows part of a layer. It follows the view, so that a map of any size is edited with a
/// few thousand scene objects.
class CellWindow {
public:
    using Looks = std::function<CellLook(Cell)>;

    /// `cellSide` is in world units.
    explicit CellWindow(int cellSide) : _cellSide(cellSide) {}

    /// Replaces its objects with `side` by `side` active ones at the map's corner.
    void Build(int side);
    /// Centres it on a cell of the small grid. Nothing is repainted.
    void CentreOn(Cell centre);
    void Paint(const Looks& looks);
    /// Shows the objects whose cells lie on a map of `mapSide` of its cells, and hides the others.
    void Show(int mapSide);
    void Hide() { Show(0); }
    void PutOnLayer(int layer);

    /// The content of the object that stands on the cell now; none when the window does not cover it.
    PosCell* At(CellKey key) const;
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    struct CellObject {
        Handle<SceneObject> object;
        Handle<PosCell> content;
        /// From the window's corner.
        Cell offset;
    };

    CellObject MakeObject(Cell offset) const;
    void MoveTo(Cell corner);

    int _cellSide;
    int _side = 0;
    Cell _corner;
    /// By x, and within each x by z.
    std::vector<CellObject> _objects;
};

}  // namespace marchland::editor
