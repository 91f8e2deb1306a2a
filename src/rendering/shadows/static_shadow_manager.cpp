/*
 * Keeps baked shadow depth for the tiles in view in a texture array with a fixed number of slots,
 * and tells shaders which ground cell uses which slot. In Step mode, an open frame updates the
 * view, requests tile records and writes a flag for each cell around the camera's footprint;
 * KRVTCommitContex then publishes the flags and copies loaded tiles into unused slots.
 * `_texArrayIds`, `_texArrayUse` and `_matrixArray` are indexed by slot, like the slices of
 * `_depthArray`. A tile copied in one frame gets its flag in the next open one.
 */
#include "rendering/shadows/static_shadow_manager.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/shader.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "rendering/shadows/static_shadow_config.h"
#include "rendering/tiles/scene_tree_grass_cal.h"
#include "rendering/tiles/tile_grid.h"
#include "rendering/tiles/view_camera.h"

namespace marchland {
namespace {

constexpr std::string_view KEYWORD = "_STATIC_SHADOWMAP";
const ValueId RECT("_StaticShadow_Rect");
const ValueId UNIT_LENGTH("_StaticShadow_UnitLength");
const ValueId FLAG_ARRAY("_StaticShadow_FlagArray");
const ValueId MATRIX_ARRAY("_StaticShadow_MatrixArray");
const ValueId DEPTH_TEX_ARRAY("_StaticShadow_DepthTexArray");

// Stored in `_flags`, where 0 already means the first slot.
constexpr int NO_SLOT = -1;
// No real tile may have this id, or FlagCell would take an empty slot for that tile's.
constexpr int NO_TILE = -1;

/// Tile indices, both ends included.
struct TileBlock {
    int x0, z0, x1, z1;
};

// The points lie on the ground, so their y is the world's z and selects the row. The block spans
// the least and greatest coordinates of all four, so under a slanted footprint it also holds tiles
// that the view does not touch.
TileBlock BlockAround(const std::array<Vector2, 4>& points, const TileGrid& grid) {
    using SceneTreeGrassCal::GetRange;
    const auto [left, right] = std::minmax({points[0].x, points[1].x, points[2].x, points[3].x});
    const auto [near, far] = std::minmax({points[0].y, points[1].y, points[2].y, points[3].y});
    return {GetRange(grid.Column(left), 0, grid.LastColumn()), GetRange(grid.Row(near), 0, grid.LastRow()),
            GetRange(grid.Column(right), 0, grid.LastColumn()), GetRange(grid.Row(far), 0, grid.LastRow())};
}

}  // namespace

void StaticShadowManager::Describe(TypeTable<StaticShadowManager>& type) {
    type.Name("StaticShadowManager")
        .Field<&StaticShadowManager::_codeOffset>("_codeOffset")
        .Field<&StaticShadowManager::_rectCorner>("_rectCorner")
        .Field<&StaticShadowManager::_unitLength>("_unitLength")
        .Field<&StaticShadowManager::_planePosY>("_planePosY")
        .Field<&StaticShadowManager::_assetNameFormat>("_assetNameFormat")
        .Field<&StaticShadowManager::_abNameFormat>("_abNameFormat")
        .Field<&StaticShadowManager::_tileNeedLoadList>("_tileNeedLoadList")
        .Field<&StaticShadowManager::_sceneType>("_sceneType")
        .Field<&StaticShadowManager::_depthTexSize>("_depthTexSize")
        .Field<&StaticShadowManager::_texArrayNum>("_texArrayNum")
        .Field<&StaticShadowManager::_shadowHeightMax>("_shadowHeightMax")
        .Field<&StaticShadowManager::_fpsABNums>("_fpsABNums")
        .Field<&StaticShadowManager::_loadType>("_loadType")
        .Field<&StaticShadowManager::_depthArray>("_depthArray")
        .Field<&StaticShadowManager::_openTest>("_openTest");
}

void StaticShadowManager::OnCreate() {
    // First, because it refuses sizes that make no sense. The component then stays idle.
    _depthArray = Make<TextureArray>(_depthTexSize, _texArrayNum);
    _flags.assign(_texArrayNum, NO_SLOT);
    _matrixArray.assign(_texArrayNum, Matrix4(0));
    _texArrayIds.assign(_texArrayNum, NO_TILE);
    _texArrayUse.assign(_texArrayNum, false);
    _view.emplace(TileXZ(_abNameFormat, _assetNameFormat, _codeOffset));
    // Comes last, because OnFrame takes `_records` as the sign that all the steps above succeeded.
    _records.emplace(TypeOf<StaticShadowConfig>(), _tileNeedLoadList);
}

// Camera and plane are looked up here and not in each frame, so a change to `_sceneType` or
// `_planePosY` counts from the next time the component is enabled.
void StaticShadowManager::OnEnable() {
    _camera = FindViewCamera(_sceneType);
    _plane = Plane::AtHeight(_planePosY);
}

void StaticShadowManager::OnDisable() {
    _camera = nullptr;
    // The keyword is global and would stay on, since OnFrame no longer touches it without a
    // camera.
    Service<ShaderGlobals>().SetKeyword(KEYWORD, false);
}

void StaticShadowManager::OnFrame() {
    if (!_camera || !_records) return;
    const bool open = GetOpenStatus();
    Service<ShaderGlobals>().SetKeyword(KEYWORD, open);
    // KRVTCommitContex runs in closed frames too, and would otherwise copy the tiles queued in an
    // earlier frame.
    _wCopyTexIds.clear();
    if (!open) {
        // Only the flags are reset. The slots keep their tiles, so those still in view after
        // reopening need no new copy.
        std::ranges::fill(_flags, NO_SLOT);
    } else if (_loadType == StaticShadowLoadType::Step) {
        UpdateStep();
    }
    // Also needed in a closed frame, so that shaders receive the cleared flags.
    KRVTCommitContex();
}

bool StaticShadowManager::GetOpenStatus() const {
    return _camera->GetTransform().Position().y <= _shadowHeightMax && Service<Statics>()._open && _openTest;
}

// The view update goes first, because the requests use its tiles and the flags use its footprint.
void StaticShadowManager::UpdateStep() {
    KRVTUpdateCamViewTile();
    KRVTDoLoadABPRenderTask();
    KRVTUpdateFlagsRect();
}

void StaticShadowManager::KRVTUpdateCamViewTile() { _view->Update(*_camera, _plane, _unitLength, _rectCorner); }

void StaticShadowManager::KRVTDoLoadABPRenderTask() {
    for (TileXZItem* tile : _view->Tiles()) _records->Request(*tile, _fpsABNums);
}

void StaticShadowManager::KRVTUpdateFlagsRect() {
    const TileGrid grid(_rectCorner, _unitLength);
    const TileBlock block = BlockAround(_view->Footprint(), grid);
    // The block includes its last tile, so the far edge is the start of the tile after it: columns
    // 2 to 4 reach from the start of column 2 to the start of column 5.
    _nowRenderQuadRect = {grid.ColumnStart(block.x0), grid.RowStart(block.z0), grid.ColumnStart(block.x1 + 1.0),
                          grid.RowStart(block.z1 + 1.0)};

    // Use is worked out afresh from the cells. A slot whose tile has left the block becomes free,
    // but keeps that tile, ready for its return, until another is copied over it.
    _texArrayUse.assign(_texArrayUse.size(), false);
    std::ranges::fill(_flags, NO_SLOT);
    const std::int64_t width = block.x1 - block.x0 + std::int64_t{1};
    // There are as many flags as slots, so a larger block is cut short. With 9 slots, a block of 4
    // by 3 tiles gets flags for its first 9 cells and none for the last 3.
    const std::int64_t cells = std::min(width * (block.z1 - block.z0 + std::int64_t{1}), std::ssize(_flags));
    for (int cell = 0; cell < cells; ++cell) {
        // Cells count along x first and then along z. In a block 4 wide that starts at column 5,
        // row 2, cell 6 is column 5 + 2 = 7, row 2 + 1 = 3.
        const int x = block.x0 + static_cast<int>(cell % width);
        const int z = block.z0 + static_cast<int>(cell / width);
        FlagCell(cell, TileId(x, z, _codeOffset));
    }
}

void StaticShadowManager::FlagCell(std::size_t cell, int id) {
    // When no slot holds the tile, the search ends at the end of the list and `slot` equals its
    // size. A tile whose record is loaded is then queued for copying; otherwise its flag stays at
    // NO_SLOT, and the next open frame tries again.
    const std::size_t slot = std::ranges::find(_texArrayIds, id) - _texArrayIds.begin();
    if (slot < _texArrayIds.size()) {
        _texArrayUse[slot] = true;
        _flags[cell] = static_cast<float>(slot);
    } else if (_records->Find(id)) {
        _wCopyTexIds.push_back(id);
    }
}

void StaticShadowManager::KRVTCommitContex() {
    ValueBlock& globals = Service<ShaderGlobals>().values;
    globals.Set(RECT, _nowRenderQuadRect);
    globals.Set(UNIT_LENGTH, static_cast<float>(_unitLength));
    globals.Set(FLAG_ARRAY, _flags);
    // Matrices and depth slices change only through copies, so without any there is nothing new to
    // publish.
    if (_wCopyTexIds.empty()) return;

    for (const int id : _wCopyTexIds) {
        // Searched again for each tile, because CopyIntoSlot marks the slot it fills. Each flagged
        // cell either uses a slot or queues a tile, and there are no more such cells than slots,
        // so the free ones suffice.
        const auto unused = std::find(_texArrayUse.begin(), _texArrayUse.end(), false);
        const auto* record = static_cast<const StaticShadowConfig*>(_records->Find(id));
        if (record && unused != _texArrayUse.end()) CopyIntoSlot(*record, unused - _texArrayUse.begin());
    }
    globals.Set(MATRIX_ARRAY, _matrixArray);
    globals.Set(DEPTH_TEX_ARRAY, _depthArray.Get());
}

// The bookkeeping changes only after the copy has succeeded. If the texture is refused, the record
// is rejected with the reason, and the slot stays free for the next tile in the queue.
void StaticShadowManager::CopyIntoSlot(const StaticShadowConfig& record, std::size_t slot) {
    try {
        _depthArray->CopyIntoSlice(*record.depthTex, static_cast<int>(slot));
    } catch (const Error& failure) {
        return _records->Reject(record, failure.what());
    }
    _matrixArray[slot] = record.mvp;
    _texArrayUse[slot] = true;
    _texArrayIds[slot] = record.id;
}

}  // namespace marchland
