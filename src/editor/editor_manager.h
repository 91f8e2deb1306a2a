#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/cell_window.h"
#include "editor/data/attributes.h"
#include "editor/data/map_layers.h"

namespace marchland::editor {

class PiaoZiCell;

/// The layer that is shown and edited. With any other number none is.
enum class LayerKind { LT = 0, Small = 1, Big = 2 };

/// The open map: its layers, the brush that paints them and the three windows that show them. A service.
class EditorManager : public MapLayers, public AttributeBrush {
public:
    static constexpr float LEN = 657.09f;
    /// The cameras stand this far short of the point that they look at, along both x and z.
    static constexpr float OFFCET = 16.66514f;
    /// The side of the small and LT windows.
    static constexpr int ROW = 36;
    static constexpr int LARGEST_ROW_BIG = 150;
    /// The most cells that one stroke of the brush, or one rectangle fill, paints. A mistyped side or corner must not
    /// exhaust the memory with a map unsaved.
    static constexpr std::int64_t LARGEST_PAINT = 4096 * 4096;

    static EditorManager& Instance();

    /// Takes a map's layers, and builds the windows at its corner.
    void Open(MapLayers layers);
    /// The new window stays hidden until the next changeQuads() or layer switch.
    void RebuildBigWindow(int side);
    /// Moves the windows to the middle of the view, and repaints them.
    void changeQuads();

    /// A stroke of the brush, whose lowest corner is that cell, or big cell. It stops at the map's edges. A stroke of
    /// more than LARGEST_PAINT cells within them paints nothing and says so in a toast.
    void darwQuads(int posX, int posZ);
    /// Paints the cell in the layer that is edited, even beyond the map's edges.
    void drawOne(CellKey zuobiao);
    /// `type` 1 marks the cell and 0 erases it.
    void updateSmall(CellKey zuobiao, int type);
    void updateLT(CellKey zuobiao);
    bool HasUnsavedChanges() const { return changeCount != savedChangeCount; }

    void showBigOneColor(CellKey zuobiao, PosCell& cell) const;
    void showBigColor();

    /// 0 hides the layer's window. Anything else shows it, in place of the others; but the big window leaves the small
    /// one as it is.
    void showOrHidSmallLT(int v);
    void showOrHidSmall(int v);
    void showOrHidBig(int v);
    /// While the small layer is edited, 1 raises its cells over everything and any other number lowers them again.
    void changeOrder(int v);

    /// Shows a toast, in place of any earlier one.
    void showKey(std::string_view word);
    /// Tells of a failure, as a console error and in a toast.
    void Report(std::string_view failure);

    /// Starts the version-control client with the argument text, and does not wait for it.
    static void InvokeCmd(std::string cmd);
    /// The same for a commit of the folder. One that cannot be committed is a console error.
    static void Commit(std::string_view folder, std::string_view message);

    LayerKind showType = LayerKind::Small;
    /// Shows the small window also while another layer is edited.
    bool showStr = false;
    /// The side of the big window.
    int ROW_BIG = 30;
    Coloring bigShowType = Coloring::Nothing;
    /// The update areas that are coloured, between commas.
    std::string showUpadteId;

    /// The side of the brush.
    int drawType = 1;
    /// In the small layer the brush marks with 1 and erases with 0.
    int walkType = 0;
    /// What the brush paints into the LT layer. 0 or less erases.
    int cxId = 0;

    /// Whether the camera listens to the mouse.
    bool isCheckMouse = false;
    /// How often a cell has changed, and how often by the time of the last save.
    std::int64_t changeCount = 0;
    std::int64_t savedChangeCount = 0;

    /// The toast on screen, or none.
    Handle<PiaoZiCell> item;
    CellWindow objes{1};
    CellWindow bigObjes{BIG_CELL_SIDE};
    CellWindow objesLT{1};

private:
    /// What a window's looks were last painted from, besides their cells.
    struct LookSource {
        std::uint64_t layerVersion = 0;
        int mode = 0;
        std::string highlighted;

        bool operator==(const LookSource&) const = default;
    };

    /// Paints only what changed when the looks come from what they came from last time.
    static void Paint(CellWindow& window, std::optional<LookSource>& painted, LookSource source,
                      const CellWindow::Looks& looks);

    void UpdateBig(CellKey key);
    void BuildBigWindow();
    bool ShowsSmallWindow() const { return showType == LayerKind::Small || showStr; }
    /// Brings a window's looks and its objects' activity up to date.
    void RefreshSmall();
    void RefreshLT();
    CellLook BigLook(CellKey key) const;

    /// None while a window shows looks of another kind, as it does when it is built.
    std::optional<LookSource> _smallPainted;
    std::optional<LookSource> _bigPainted;
    std::optional<LookSource> _ltPainted;
};

}  // namespace marchland::editor
