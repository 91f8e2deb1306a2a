/*
 * Each frame finds the tiles in the camera's view, gathers the records that are loaded, asks for
 * the others, and draws what the loaded ones hold. OnCreate() builds the helpers that the rest
 * relies on, and OnEnable() finds the camera without which OnFrame() does nothing. Data runs from
 * `_renderTiles` to the batches, and from there to scene objects or to instanced draws, with
 * DrawOf() joining each batch to its mesh and material. Batches are updated when the tiles or
 * switches differ from the last time; `_objectsStale` says that the scene objects have still to
 * follow.
 */
#include "rendering/vegetation/scene_tree_grass_manager.h"

#include <algorithm>
#include <filesystem>

#include "core/bundles/ab_manager.h"
#include "core/services/game_logger.h"
#include "platform/base/error.h"
#include "platform/base/work_ledger.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/scene/type_table.h"
#include "rendering/tiles/render_request.h"
#include "rendering/tiles/scene_tree_grass_cal.h"
#include "rendering/tiles/view_camera.h"

namespace marchland {
namespace {

/// Seconds, so that one render of the shadow map covers a whole burst of arriving tiles.
constexpr float SHADOW_RENDER_DELAY = 1;

enum CastOverride { CAST_OFF = 1, CAST_ON = 2, CAST_SHADOW_MAP_CASTERS = 3 };
enum ReceiveOverride { RECEIVE_NEVER = 1, RECEIVE_ALWAYS = 2 };

/// "2001" for "maps/2001_{0}_{1}.template".
std::string RootPrefix(const std::string& nameFormat) {
    const std::string stem = std::filesystem::path(nameFormat).stem();
    // Without an underscore, find() gives npos and the whole stem is kept.
    return stem.substr(0, stem.find('_'));
}

// Runs before a batch is drawn, inside the try block of ForEachDraw(), so that one bad LOD item
// costs only its own batches.
void RequireUsable(int meshId, const Draw& draw) {
    if (!draw.material) Fail("the LOD item of the mesh id {} has no material", meshId);
    if (draw.layer < 0 || draw.layer >= Layers::COUNT) {
        Fail("the LOD item of the mesh id {} has the layer {}, which does not exist", meshId, draw.layer);
    }
}

}  // namespace

void SceneTreeGrassManager::Describe(TypeTable<SceneTreeGrassManager>& type) {
    type.Name("SceneTreeGrassManager")
        .Field<&SceneTreeGrassManager::_rectCorner>("_rectCorner")
        .Field<&SceneTreeGrassManager::_planePosY>("_planePosY")
        .Field<&SceneTreeGrassManager::_unitLength>("_unitLength")
        .Field<&SceneTreeGrassManager::_templateNameFormat>("_templateNameFormat")
        .Field<&SceneTreeGrassManager::_abNameFormat>("_abNameFormat")
        .Field<&SceneTreeGrassManager::_fpsABNums>("_fpsABNums")
        .Field<&SceneTreeGrassManager::_codeOffset>("_codeOffset")
        .Field<&SceneTreeGrassManager::_tileNeedLoadList>("_tileNeedLoadList")
        .Field<&SceneTreeGrassManager::_sceneType>("_sceneType")
        .Field<&SceneTreeGrassManager::_bigObjNum>("_bigObjNum")
        .Field<&SceneTreeGrassManager::_lodDistances>("_lodDistances")
        .Field<&SceneTreeGrassManager::_staticShadowCasterLayer>("_staticShadowCasterLayer")
        .Field<&SceneTreeGrassManager::_errorLogCount>("_errorLogCount");
}

void SceneTreeGrassManager::OnCreate() {
    _view.emplace(TileXZ(_abNameFormat, _templateNameFormat, _codeOffset));
    _records.emplace(TypeOf<SceneTreeGrassTileConfig>(), _tileNeedLoadList);
    // A batch can be drawn only once its mesh id is paired with a LOD group, and the pairings come
    // with the records.
    _records->onLoaded = [this](const TileRecord& record) { PairMeshes(record); };
    _batchManager.emplace(_bigObjNum);
    _objects.emplace(RootPrefix(_templateNameFormat));
    std::ranges::stable_sort(_lodDistances, {}, &LodDistance::lv);
    _staticShadowCasterLayer = Service<Layers>().Find("StaticShadowMapCaster");
}

void SceneTreeGrassManager::OnEnable() {
    _plane = Plane::AtHeight(_planePosY);
    // In instanced mode the roots are opened only if object mode made them earlier; otherwise none
    // are created for nothing.
    if (!Service<Statics>()._useGpuInstancingNew || _objects->HasRoots()) _objects->OpenRoots();
    _camera = FindViewCamera(_sceneType);
}

void SceneTreeGrassManager::OnDisable() {
    _camera = nullptr;
    _objects->CloseRoots();
}

// CloseRoots() destroys only the hidden objects, so the shown ones are left to be destroyed here.
void SceneTreeGrassManager::OnDestroy() { _objects->DestroyShown(); }

void SceneTreeGrassManager::OnFrame() {
    if (!_camera || !Service<Statics>()._open || !Graphics::KnownInfo().supportsInstancing) return;
    _view->Update(*_camera, _plane, _unitLength, _rectCorner);
    LoadTilesInView();
    TreeGrassRender();
}

void SceneTreeGrassManager::LoadTilesInView() {
    _renderTiles.clear();
    _waitingLoadingABs = 0;
    for (TileXZItem* tile : _view->Tiles()) {
        // Tests for the key alone, so an entry whose flag is false keeps its tile out as well.
        if (_visibleMask.contains(tile->id)) continue;
        if (TileRecord* record = _records->Find(tile->id)) {
            // The cast holds because the loader was created with the type of
            // SceneTreeGrassTileConfig.
            _renderTiles.emplace_back(static_cast<SceneTreeGrassTileConfig*>(record));
        } else if (!_records->Request(*tile, _fpsABNums)) {
            ++_waitingLoadingABs;
        }
    }
}

void SceneTreeGrassManager::PairMeshes(const TileRecord& record) {
    for (const MeshLod& pairing : static_cast<const SceneTreeGrassTileConfig&>(record).meshLods) {
        // The lookup adds an empty entry for a new mesh id. An entry that is still empty is filled
        // by a later record, while a filled one is kept.
        Handle<SceneTreeGrassLodGroup>& group = _meshMatLodCfg[pairing.meshId];
        if (group) continue;
        group = pairing.lodGroup;
        // Batches of this mesh id may have been passed over for want of a group, so the objects
        // have to be gone through again although no batch has changed.
        _objectsStale = true;
    }
}

void SceneTreeGrassManager::TreeGrassRender(Camera* camera) {
    if (!IsRunning()) return;
    const Statics& statics = Service<Statics>();
    const Mode mode{statics._openGrass, statics._openSceneStaticObj, statics._useGpuInstancingNew};
    // The tile ids are read through these handles below, so the empty ones have to go first.
    std::erase(_renderTiles, nullptr);
    if (mode.grass || mode.bigObjects) ReportDrawnSet();
    {
        const TimedPart timing(WorkPart::Building);
        // This comes before the check of `_objectsStale`, which it sets, so that new batches reach
        // the objects in the same call.
        if (mode != _batchedMode || _renderTiles != _batchedTiles) UpdateBatches(mode);
        if (_objectsStale || _objects->WasDisturbed()) UpdateObjects();
    }
    if (mode.instanced) {
        ForEachDraw([camera](std::size_t, const SceneTreeGrassRenderBatch&, const Draw& draw) {
            if (draw.material->instancing) Graphics::DrawInstanced(draw, camera);
        });
    }
    LogFailures();
}

void SceneTreeGrassManager::ReportDrawnSet() {
    const TimedPart timing(WorkPart::Shadows);
    // Both lists are in footprint order, so equal sets are equal lists.
    const auto idOf = [](const Handle<SceneTreeGrassTileConfig>& tile) { return tile->id; };
    if (std::ranges::equal(_renderTiles, _renderRecord, {}, idOf)) return;
    // If tiles 3 and 4 were drawn last time and 3, 4 and 7 are now, a render is scheduled and the
    // record becomes 3, 4, 7; the next call with the same tiles returns above.
    Service<ShadowMapRequest>().Schedule(SHADOW_RENDER_DELAY);
    _renderRecord.clear();
    std::ranges::transform(_renderTiles, std::back_inserter(_renderRecord), idOf);
}

void SceneTreeGrassManager::UpdateBatches(Mode mode) {
    _batchedTiles = _renderTiles;
    _batchedMode = mode;
    _objectsStale = true;
    // The batches of a kind that is switched off stay as they were, and ForEachDraw() passes them
    // over. Switching it on changes the mode, which brings them up to date before they are drawn
    // again.
    if (mode.grass) _batchManager->UpdateBatch(_batchedTiles);
    if (mode.bigObjects) _batchManager->UpdateBigBatch(_batchedTiles);
}

// In instanced mode this hides whatever object mode has left.
void SceneTreeGrassManager::UpdateObjects() {
    if (!_batchedMode.instanced) {
        if (!_objects->HasRoots()) _objects->OpenRoots();
        ForEachDraw([this](std::size_t slot, const SceneTreeGrassRenderBatch& batch, const Draw& draw) {
            _objects->Show(slot, batch.meshId, draw, batch.Stamp());
        });
    }
    // Whatever Show() was not called for since the last update is hidden, which in instanced mode
    // means every shown object.
    _objects->HideTheRest();
    // A failed batch keeps the objects stale, so it is tried again at the next call. This has to
    // be read before LogFailures() empties the list.
    _objectsStale = !_failures.empty();
}

void SceneTreeGrassManager::ForEachDraw(
    const std::function<void(std::size_t, const SceneTreeGrassRenderBatch&, const Draw&)>& draw) {
    // Small batches take the even slots and big ones the odd, so that neither list's length moves the other's.
    const auto drawAll = [&](const Batches& batches, std::size_t firstSlot) {
        // The small batch at index 3 gets slot 0 + 2 * 3 = 6, and the big one at index 3 gets 1 +
        // 2 * 3 = 7. Batches that are passed over still use up their index, so a batch without a
        // mesh yet does not shift the slots after it.
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const auto& batch = batches[i];
            std::optional<Draw> next = DrawOf(batch->meshId);
            if (!next || !next->mesh || batch->Length() == 0) continue;
            // A view into the batch's own array, not a copy, so the batch must not change while
            // the draw is in use.
            next->matrices = batch->Matrices();
            try {
                RequireUsable(batch->meshId, *next);
                draw(firstSlot + 2 * i, *batch, *next);
            } catch (const Error& failure) {
                _failures.emplace_back(failure.what());
            }
        }
    };
    if (_batchedMode.grass) drawAll(_batchManager->GetBatches(), 0);
    if (_batchedMode.bigObjects) drawAll(_batchManager->GetBigBatches(), 1);
}

// Reads the switches afresh at each call, so in instanced mode a changed cast or receive status
// shows at the next draw.
std::optional<Draw> SceneTreeGrassManager::DrawOf(int meshId) const {
    const auto paired = _meshMatLodCfg.find(meshId);
    if (paired == _meshMatLodCfg.end() || !paired->second) return std::nullopt;
    const SceneTreeGrassLodItem* item = paired->second->GetLevel(SceneTreeGrassLodLevel::close);
    if (!item) return std::nullopt;

    Draw draw;
    draw.mesh = item->mesh.Get();
    draw.material = item->mat.Get();
    draw.layer = item->layer;
    draw.casting = item->shadow;
    const Statics& statics = Service<Statics>();
    if (statics._castShadowStatus == CAST_OFF) draw.casting = ShadowCasting::Off;
    if (statics._castShadowStatus == CAST_ON) draw.casting = ShadowCasting::On;
    if (statics._castShadowStatus == CAST_SHADOW_MAP_CASTERS) {
        // Compares the item's own layer, since the draw's is overwritten next. With a caster layer
        // of 12, an item on layer 12 casts and one on layer 5 does not, and both are drawn on the
        // default layer.
        draw.casting = item->layer == _staticShadowCasterLayer ? ShadowCasting::On : ShadowCasting::Off;
        draw.layer = Layers::DEFAULT;
    }
    // Status 2 gives true and 1 gives false whatever the item says; with 0 the item's own flag
    // decides.
    draw.receivesShadows = statics._receiveShadowStatus == RECEIVE_ALWAYS ||
                           (statics._receiveShadowStatus != RECEIVE_NEVER && item->receiveShadows);
    return draw;
}

// After the drawing, because a script that hears the lines may call back.
void SceneTreeGrassManager::LogFailures() {
    // The list is moved out first, so a call back into the drawing can add failures without
    // disturbing this loop. Once the allowance is used up the rest are dropped: with 1 left and
    // three failures, one is logged.
    for (const std::string& failure : std::exchange(_failures, {})) {
        if (_errorLogCount <= 0) break;
        --_errorLogCount;
        GameLogger::LogError(failure);
    }
}

// The cast status is not part of Mode, so a change of it alone makes nothing stale; objects
// already shown get it through this call. One whose mesh id has no draw keeps what it had.
void SceneTreeGrassManager::UpdateLastFrameStaticObjShadowFlag() {
    if (!_objects || Service<Statics>()._useGpuInstancingNew) return;
    _objects->ForEachShown([this](int meshId, SceneObject& object) {
        if (const std::optional<Draw> draw = DrawOf(meshId)) InstanceObjects::ApplyCasting(object, *draw);
    });
}

std::vector<Handle<TileXZItem>> SceneTreeGrassManager::GetRectNeedTileIds(std::span<const Vector2> camRect) const {
    TileXZ descriptors(_abNameFormat, _templateNameFormat, _codeOffset);
    std::vector<TileXZItem*> covered;
    SceneTreeGrassCal::LineTile(camRect, _unitLength, _rectCorner, covered, descriptors);
    const std::unordered_set<int> needed(_tileNeedLoadList.begin(), _tileNeedLoadList.end());
    std::erase_if(covered, [&](const TileXZItem* tile) { return !needed.contains(tile->id); });
    // The handles are made from the plain pointers while `descriptors` is still alive.
    return {covered.begin(), covered.end()};
}

void SceneTreeGrassManager::DisposeOutViewAB() {
    if (!_records) return;
    std::unordered_set<int> inView;
    for (const TileXZItem* tile : _view->Tiles()) inView.insert(tile->id);

    // Goes through a copy, because Forget() changes the records during the loop.
    for (const auto& [id, record] : std::map(_records->Records())) {
        if (inView.contains(id)) continue;
        // The bundle's name is built from the record's x and z, so this has to come before the
        // record is forgotten. An entry without a record has no bundle to dispose of here.
        if (record) ABManager::Instance().DisposeBundle(FormatTileName(_abNameFormat, record->x, record->z));
        _records->Forget(id);
    }
    // A pairing may have come from a record that is now gone, so all are dropped and made anew
    // from the records that remain.
    _meshMatLodCfg.clear();
    for (const auto& [id, record] : _records->Records()) {
        if (record) PairMeshes(*record);
    }
    // Set here as well because PairMeshes() does so only when it pairs something, and there may be
    // no record left.
    _objectsStale = true;
    // In instanced mode the hidden objects wait for a return to object mode.
    if (!Service<Statics>()._useGpuInstancingNew) _objects->DestroyHidden();
}

void SceneTreeGrassManager::SetVisibleMask(std::span<const int> mask, bool vis, bool isInit) {
    if (isInit) _visibleMask.clear();
    // With 1 and 2 listed, a mask of 3 makes it 1, 2 and 3, or just 3 if `isInit` is set. It takes
    // effect when LoadTilesInView() next runs.
    for (const int id : mask) _visibleMask[id] = vis;
}

}  // namespace marchland
