/*
 * Opens the tree and grass manager to Lua, together with the records and level names that go with
 * it. The manager is bound as a component whose settings are plain fields, split into those shared
 * by the whole class and those of one object. Scripts read and write these fields directly, with
 * no setter in between, and call the bound methods to do the work.
 */
#include "bindings/families.h"
#include "rendering/vegetation/scene_tree_grass_manager.h"

namespace marchland {

void BindVegetation(lua::Binder& lua) {
    // No constructor is bound here, unlike for LodDistance, so this class describes items that
    // scripts receive.
    lua.Class<TileXZItem>("TileXZItem")
        .Field<&TileXZItem::x>("x")
        .Field<&TileXZItem::z>("z")
        .Field<&TileXZItem::id>("id")
        .Field<&TileXZItem::abPath>("abPath")
        .Field<&TileXZItem::templatePath>("templatePath");

    // The levels become named constants in a table, so scripts needn't repeat their numeric
    // values.
    lua.Table("SceneTreeGrassLodLevel")
        .Constant("close", SceneTreeGrassLodLevel::close)
        .Constant("mid", SceneTreeGrassLodLevel::mid)
        .Constant("far", SceneTreeGrassLodLevel::far);
    // Has a constructor, so scripts can build entries themselves and fill in both fields.
    lua.Class<LodDistance>("LodDistance")
        .New<>()
        .Field<&LodDistance::lv>("lv")
        .Field<&LodDistance::distance>("distance");

    using Manager = SceneTreeGrassManager;
    // The static fields live in the nested Statics and hold one value for all managers: changing
    // one affects every instance. The remaining fields belong to a single manager. The leading
    // underscores are part of the names that scripts use.
    lua.Class<Manager, Component>("SceneTreeGrassManager")
        .StaticField<&Manager::Statics::_open>("_open")
        .StaticField<&Manager::Statics::_openGrass>("_openGrass")
        .StaticField<&Manager::Statics::_openSceneStaticObj>("_openSceneStaticObj")
        .StaticField<&Manager::Statics::_receiveShadowStatus>("_receiveShadowStatus")
        .StaticField<&Manager::Statics::_castShadowStatus>("_castShadowStatus")
        .StaticField<&Manager::Statics::_useGpuInstancingNew>("_useGpuInstancingNew")
        .StaticField<&Manager::Statics::VERSION_100>("VERSION_100")
        .StaticField<&Manager::Statics::VERSION_DAY_NIGHT>("VERSION_DAY_NIGHT")
        .Field<&Manager::_rectCorner>("_rectCorner")
        .Field<&Manager::_planePosY>("_planePosY")
        .Field<&Manager::_unitLength>("_unitLength")
        .Field<&Manager::_templateNameFormat>("_templateNameFormat")
        .Field<&Manager::_abNameFormat>("_abNameFormat")
        .Field<&Manager::_fpsABNums>("_fpsABNums")
        .Field<&Manager::_codeOffset>("_codeOffset")
        .Field<&Manager::_tileNeedLoadList>("_tileNeedLoadList")
        .Field<&Manager::_sceneType>("_sceneType")
        .Field<&Manager::_bigObjNum>("_bigObjNum")
        .Field<&Manager::_lodDistances>("_lodDistances")
        .Field<&Manager::_staticShadowCasterLayer>("_staticShadowCasterLayer")
        .Field<&Manager::_errorLogCount>("_errorLogCount")
        .Field<&Manager::_visibleMask>("_visibleMask")
        .Method<&Manager::TreeGrassRender>("TreeGrassRender")
        .Method<&Manager::UpdateLastFrameStaticObjShadowFlag>("UpdateLastFrameStaticObjShadowFlag")
        .Method<&Manager::GetRectNeedTileIds>("GetRectNeedTileIds")
        .Method<&Manager::DisposeOutViewAB>("DisposeOutViewAB")
        .Method<&Manager::GetCurWaitingLoadingABNum>("GetCurWaitingLoadingABNum")
        .Method<&Manager::SetVisibleMask>("SetVisibleMask");
}

}  // namespace marchland
