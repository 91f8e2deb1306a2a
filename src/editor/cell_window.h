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
///
/// An object keeps its cell for as long as the window covers that cell: when the window moves, only the objects of the
/// cells that it leaves go over to those that it comes to, so that a step of the view moves and repaints a row of them
/// and not the whole square.
class CellWindow {
public:
    using Looks = std::function<CellLook(Cell)>;

    /// `cellSide` is in world units.
    explicit CellWindow(int cellSide) : _cellSide(cellSide) {}

    /// Replaces its objects with `side` by `side` active ones at the map's corner.
    void Build(int side);
    /// Centres it on a cell of the small grid. Nothing is repainted.
    void CentreOn(Cell centre);
    /// Paints every object.
    void Paint(const Looks& looks);
    /// Paints the objects that went over to another cell, or were handed out by At(), since they were last painted.
    /// The same as Paint() while `looks` gives what it gave then.
    void PaintChanged(const Looks& looks);
    /// Shows the objects whose cells lie on a map of `mapSide` of its cells, and hides the others.
    void Show(int mapSide);
    void Hide() { Show(0); }
    void PutOnLayer(int layer);

    /// The content of the object that stands on the cell now; none when the window does not cover it. Whatever the
    /// caller paints on it lasts until the next paint of the window.
    PosCell* At(CellKey key) const;
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    struct CellObject {
        Handle<SceneObject> object;
        Handle<PosCell> content;
        /// The one it stands on.
        Cell cell;
        bool shown = true;
        /// Its look may not be what the window's looks give for its cell.
        mutable bool stale = true;
    };

    CellObject MakeObject(Cell cell) const;
    void MoveTo(Cell corner);
    /// The object of the cell whose coordinates leave these remainders by the side.
    std::size_t SlotOf(Cell cell) const;

    int _cellSide;
    int _side = 0;
    Cell _corner;
    /// By the remainders of their cells' x and z by the side, x first.
    std::vector<CellObject> _objects;
};

}  // namespace marchland::editor
