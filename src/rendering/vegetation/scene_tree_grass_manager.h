#pragma once

#include <map>
#include <optional>
#include <string>

#include "cameras/scene_type.h"
#include "platform/graphics/camera.h"
#include "rendering/tiles/tile_loader.h"
#include "rendering/tiles/tile_view.h"
#include "rendering/vegetation/instance_objects.h"
#include "rendering/vegetation/scene_tree_grass_render_batch_manager.h"

namespace marchland {

/// Shows the trees, grass and big objects of the tiles in view: it loads a record for each tile, and draws their
/// instances as pooled scene objects or in instanced batches. When the drawn tiles change it asks the live shadow map
/// for a render. A frame in which nothing changes allocates nothing, and in object mode touches no object.
class SceneTreeGrassManager final : public Component {
public:
    struct Statics {
        /// Streaming and drawing in each frame.
        bool _open = true;
        /// Trees and grass.
        bool _openGrass = true;
        /// Big objects.
        bool _openSceneStaticObj = true;
        /// 1 never, 2 always, else as the LOD item says. Scene objects always receive.
        int _receiveShadowStatus = 0;
        /// 1 off; 2 on; 3 all on layer 0, and only the items of the layer "StaticShadowMapCaster" cast; else as the LOD
        /// item says.
        int _castShadowStatus = 0;
        /// Instanced mode, in place of object mode.
        bool _useGpuInstancingNew = false;

        // These mean something only to the scripts.
        bool VERSION_100 = true;
        bool VERSION_DAY_NIGHT = true;
    };

    static void Describe(TypeTable<SceneTreeGrassManager>& type);

    /// Draws the current tiles for the camera, or for every camera when it is none. Does nothing while disabled.
    void TreeGrassRender(Camera* camera = nullptr);
    /// In object mode, applies `_castShadowStatus` to the objects that are shown already.
    void UpdateLastFrameStaticObjShadowFlag();
    /// New descriptors of the tiles under a quad of (x, z) points that have a record, by the current settings.
    std::vector<Handle<TileXZItem>> GetRectNeedTileIds(std::span<const Vector2> camRect) const;
    /// Releases the records and bundles of the tiles that are out of view; in object mode it also destroys the hidden
    /// objects.
    void DisposeOutViewAB();
    /// How many tiles waited for a free request in the latest frame.
    int GetCurWaitingLoadingABNum() const { return _waitingLoadingABs; }
    /// Enters the tile ids in `_visibleMask`, which `isInit` empties first.
    void SetVisibleMask(std::span<const int> mask, bool vis, bool isInit);

    /// The grid: min x, min z, max x, max z.
    Vector4 _rectCorner{0, 0, 1000, 1000};
    int _unitLength = 128;
    /// The most requests in flight at once.
    int _fpsABNums = 10;
    /// How many more drawing errors are logged.
    int _errorLogCount = 1;
    /// A tile that is listed is neither loaded nor drawn, whatever its flag.
    std::map<int, bool> _visibleMask;
    /// Set when the component is created.
    int _staticShadowCasterLayer = 0;

    // Streaming reads these when the component is enabled.
    float _planePosY = 0;
    SceneType _sceneType = SceneType::NONE;

    // Streaming reads these when the component is created.
    /// The names of a tile's asset and bundle, with "{0}" for its z index and "{1}" for its x index.
    std::string _templateNameFormat = "2001_{0}_{1}.template";
    std::string _abNameFormat = "xxx/xxx_{0}_{1}.ab";
    int _codeOffset = 10000;
    /// The ids of the tiles that have a record.
    std::vector<int> _tileNeedLoadList;
    /// The ids of big objects lie below this.
    int _bigObjNum = 0;
    /// Sorted by level, for the scripts.
    std::vector<LodDistance> _lodDistances;

private:
    using Batches = SceneTreeGrassRenderBatchManager::Batches;

    /// The switches that decide what is batched and how it is shown.
    struct Mode {
        bool grass = false;
        bool bigObjects = false;
        bool instanced = false;

        bool operator==(const Mode&) const = default;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadTilesInView();
    void PairMeshes(const TileRecord& record);
    void ReportDrawnSet();
    void UpdateBatches(Mode mode);
    void UpdateObjects();
    /// Calls `draw` for each batch that can be drawn. A failure is logged, and ends only that batch.
    /// A batch's slot stays the same while it stays in its list.
    void ForEachDraw(
        const std::function<void(std::size_t slot, const SceneTreeGrassRenderBatch& batch, const Draw& draw)>& draw);
    /// With no matrices yet. None for a mesh id without a `close` item.
    std::optional<Draw> DrawOf(int meshId) const;
    void LogFailures();

    Handle<Camera> _camera;
    Plane _plane;
    std::optional<TileView> _view;
    std::optional<TileLoader> _records;
    std::optional<SceneTreeGrassRenderBatchManager> _batchManager;
    std::optional<InstanceObjects> _objects;
    /// By mesh id. The first pairing that is met holds.
    std::unordered_map<int, Handle<SceneTreeGrassLodGroup>> _meshMatLodCfg;
    int _waitingLoadingABs = 0;

    /// The tiles to draw, in footprint order.
    std::vector<Handle<SceneTreeGrassTileConfig>> _renderTiles;
    /// The ids of the tiles that the shadow map was last told of.
    std::vector<int> _renderRecord;
    /// What the batches were last made from.
    std::vector<Handle<SceneTreeGrassTileConfig>> _batchedTiles;
    Mode _batchedMode;
    /// The scene objects may no longer match the batches.
    bool _objectsStale = true;
    std::vector<std::string> _failures;
};

}  // namespace marchland
