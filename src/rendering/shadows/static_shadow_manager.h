#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cameras/scene_type.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/texture.h"
#include "rendering/tiles/tile_loader.h"
#include "rendering/tiles/tile_view.h"

namespace marchland {

class StaticShadowConfig;

enum class StaticShadowLoadType {
    /// Streams the tiles around the view.
    Step = 0,
    /// Loads, flags and copies nothing.
    All = 1,
};

/// Streams baked shadow tiles into the slots (slices) of one texture array, and tells the shaders which slot serves
/// each cell of the visible block: the tiles under the box around the camera's footprint. A slot keeps its tile until
/// another needs it, and records are never released. docs/world-map.md lists the shader values.
class StaticShadowManager final : public Component {
public:
    struct Statics {
        bool _open = true;
    };

    static void Describe(TypeTable<StaticShadowManager>& type);

    int _codeOffset = 0;
    Vector4 _rectCorner;
    int _unitLength = 0;
    float _planePosY = 0;
    /// A scene must replace both formats with ones that have "{0}" for the z index and "{1}" for the x index.
    std::string _assetNameFormat = "StaticShadowMap_2001_{xIndex}_{zIndex}.asset";
    std::string _abNameFormat = "scenes/staticshadowmap_2001_{xindex}_{zindex}.ab";
    /// The ids of the tiles that have a record.
    std::vector<int> _tileNeedLoadList;
    SceneType _sceneType = SceneType::NONE;
    /// The side of a slot in pixels.
    int _depthTexSize = 0;
    /// The number of slots and of flags. Cells of the visible block beyond it show no baked shadow.
    int _texArrayNum = 0;
    /// The shadows are off while the camera is higher than this.
    float _shadowHeightMax = 0;
    /// The most loads in flight at once.
    int _fpsABNums = 10;
    StaticShadowLoadType _loadType = StaticShadowLoadType::Step;
    /// The scene must set it for the shadows to show.
    bool _openTest = false;

    /// Made when the component is created.
    Handle<TextureArray> _depthArray;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    bool GetOpenStatus() const;
    void UpdateStep();
    void KRVTUpdateCamViewTile();
    void KRVTDoLoadABPRenderTask();
    void KRVTUpdateFlagsRect();
    void FlagCell(std::size_t cell, int id);
    void KRVTCommitContex();
    void CopyIntoSlot(const StaticShadowConfig& record, std::size_t slot);

    Handle<Camera> _camera;
    Plane _plane;
    std::optional<TileView> _view;
    std::optional<TileLoader> _records;

    /// For each cell of the visible block, row by row, its slot or -1.
    std::vector<float> _flags;
    Vector4 _nowRenderQuadRect;
    /// For each slot: its record's matrix, its tile, and whether that tile is in the visible block.
    std::vector<Matrix4> _matrixArray;
    std::vector<int> _texArrayIds;
    std::vector<bool> _texArrayUse;
    /// The tiles to copy into slots in this frame.
    std::vector<int> _wCopyTexIds;
};

}  // namespace marchland
