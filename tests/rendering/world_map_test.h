#pragma once

#include <fmt/format.h>

#include "core/bundles/ab_test.h"
#include "core/packer/packer.h"
#include "core/services/game_layers.h"
#include "platform/device/screen.h"
#include "platform/graphics/shader.h"
#include "rendering/vegetation/scene_tree_grass_manager.h"
#include "rendering/world_map_types.h"
#include "support/drawing_test.h"

namespace marchland {

/// A map of tiles 10 units wide, whose ids are x + 100 z, under a square view that looks straight down. The view
/// reaches as far to each side as its camera is high.
class WorldMapTest : public ABTest {
protected:
    static constexpr int TILE_SIDE = 10;
    static constexpr int CODE_OFFSET = 100;
    static constexpr int SCREEN_SIDE = 100;
    /// The mesh ids. A tree is a green cube that casts live shadows, and a rock a blue one that does not.
    static constexpr int TREE = 1;
    static constexpr int ROCK = 2;

    WorldMapTest() {
        DefineGameLayers();
        RegisterGraphicsTypes();
        RegisterWorldMapTypes();
        Service<Screen>() = {SCREEN_SIDE, SCREEN_SIDE};
        view.GetSceneObject().tag = "MainCamera";
        view.fieldOfView = 90;
        view.backgroundColor = BLACK;
        view.cullingMask = ~LayerBit("CityFogMask");
        view.GetTransform().SetAngles({90, 0, 0});
        Look(5, 5);
    }

    /// By default so low that it sees one tile alone from its middle.
    void Look(float x, float z, float height = 4) { view.GetTransform().SetPosition({x, height, z}); }

    /// A component on an object of its own, which `setUp` fills in before it is created.
    template <class T>
    T& Place(const std::function<void(T&)>& setUp) {
        SceneObject& object = SceneObject::New(ClassName(typeid(T)));
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        setUp(component);
        object.SetActive(true);
        return component;
    }

    static std::string TileBundle(int id) { return fmt::format("{}_{}.ab", id / CODE_OFFSET, id % CODE_OFFSET); }

    /// Writes the tile's bundle, with a record of that type which has these members besides its place.
    void WriteTile(int id, std::string_view type, std::string_view members, BundleAssets assets = {}) {
        std::string record = fmt::format(R"({{"type": "{}", "x": {}, "z": {}, "id": {}, {}}})", type, id % CODE_OFFSET,
                                         id / CODE_OFFSET, id, members);
        assets.push_back({"tile.asset", packRecords ? StoredAsset("tile.asset", std::move(record)) : record});
        WriteBundle(folder.Path(), TileBundle(id), assets);
        tileIds.push_back(id);
    }

    /// Writes a vegetation tile. The id of a rock is its x.
    void Plant(int id, const std::vector<Matrix4>& trees, const std::vector<Matrix4>& rocks = {}) {
        std::vector<int> rockIds;
        for (const Matrix4& rock : rocks) rockIds.push_back(static_cast<int>(rock[3].x));
        WriteTile(id, "SceneTreeGrassTileConfig",
                  fmt::format(R"("meshLods": [{{"meshId": 1, "lodGroup": "props.ab#tree.asset"}},
                                              {{"meshId": 2, "lodGroup": "props.ab#rock.asset"}}],
                                 "allPos": [{{"meshId": 1, "matrixArray": [{}]}}],
                                 "bigObjPos": [{{"meshId": 2, "matrixArray": [{}], "objIDArray": [{}]}}])",
                              JsonOf(trees), JsonOf(rocks), fmt::join(rockIds, ",")));
    }

    /// Starts a manager for the tiles that were written.
    SceneTreeGrassManager& StartVegetation(bool instanced = false) {
        WriteProps();
        Dependencies dependencies;
        for (const int id : tileIds) dependencies[TileBundle(id)] = {"props.ab"};
        InitBundles(std::move(dependencies));
        vegetationSwitches._useGpuInstancingNew = instanced;
        return Place<SceneTreeGrassManager>([&](SceneTreeGrassManager& manager) {
            manager._rectCorner = {0, 0, 999, 999};
            manager._unitLength = TILE_SIDE;
            manager._codeOffset = CODE_OFFSET;
            manager._abNameFormat = "{0}_{1}.ab";
            manager._templateNameFormat = "tile.asset";
            manager._tileNeedLoadList = tileIds;
            manager._bigObjNum = 100 * static_cast<int>(tileIds.size());
        });
    }

    /// A FootprintCamera with a child that looks straight down, and sizes from 10 to 60 in steps of 5.
    template <class T>
    T& PlaceMapMaker(const std::function<void(T&)>& setUp) {
        return Place<T>([&](T& maker) {
            SceneObject& child = SceneObject::New("Map camera", &maker.GetTransform());
            child.AddComponent<Camera>();
            child.GetTransform().SetAngles({90, 0, 0});
            maker._nearCamPlane = 1;
            maker._farCamPlane = 100;
            maker._defaultCamSize = 20;
            maker._minUpdateCamSize = 10;
            maker._maxUpdateCamSize = 60;
            maker._updateCamSizeUnit = 5;
            setUp(maker);
        });
    }

    /// A square that lies level.
    static SceneObject& AddSlab(Vector3 center, float side, Material& material) {
        SceneObject& slab = AddQuad({0, 0, side, side}, material).GetSceneObject();
        slab.GetTransform().SetPosition(center);
        slab.GetTransform().SetAngles({90, 0, 0});
        return slab;
    }

    Image Picture() {
        Service<Pipeline>().StartDrawing();
        RunFrames();
        return Graphics::CaptureScreen();
    }
    Color ColorAt(const Image& picture, Vector3 point) const {
        const Vector3 pixel = view.WorldToScreenPoint(point);
        return picture.Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    template <class T>
    static T Global(std::string_view name) {
        const ShaderValue* value = Service<ShaderGlobals>().values.Find(ValueId(name));
        if (!value) Fail("{} is not published", name);
        return std::get<T>(*value);
    }
    static bool IsOn(std::string_view keyword) { return Service<ShaderGlobals>().IsKeywordEnabled(keyword); }

    static Matrix4 At(float x, float z) { return Compose({x, 0, z}, {}, Vector3(1)); }
    static std::string JsonOf(const std::vector<Matrix4>& matrices) {
        std::vector<std::string> arrays;
        for (const Matrix4& m : matrices) arrays.push_back(fmt::format("[{}]", fmt::join(&m[0].x, &m[0].x + 16, ",")));
        return fmt::to_string(fmt::join(arrays, ","));
    }

    Camera& view = SceneObject::New("View").AddComponent<Camera>();
    SceneTreeGrassManager::Statics& vegetationSwitches = Service<SceneTreeGrassManager::Statics>();
    std::vector<int> tileIds;
    /// Tiles are written as the packer stores them, with their long lists of numbers packed.
    bool packRecords = false;

private:
    void WriteProps() {
        BundleAssets assets;
        const auto add = [&](const std::string& name, std::string_view color, std::string_view layer) {
            assets.push_back({name + ".material", fmt::format(R"({{"type": "Material", "shader": "builtin#Unlit/Color",
                "instancing": true, "values": {{"_Color": {}}}}})",
                                                              color)});
            assets.push_back({name + ".asset", fmt::format(R"({{"type": "SceneTreeGrassLodGroup", "lods": [
                {{"level": 10}}, {{"level": 1, "mesh": "builtin#cube", "mat": "#{}.material", "shadow": 2, "layer": {}}},
                {{"level": 1}}]}})",
                                                           name, Service<Layers>().Find(layer))});
        };
        add("tree", "[0, 1, 0, 1]", "StaticShadowMapCaster");
        add("rock", "[0, 0, 1, 1]", "World");
        WriteBundle(folder.Path(), "props.ab", assets);
    }
};

}  // namespace marchland
