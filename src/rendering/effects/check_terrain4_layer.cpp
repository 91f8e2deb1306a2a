/*
 * Counts the layers painted on each texel of a terrain's first splat map and lays the result over
 * the ground as a coloured, see-through quad. OnEnable removes any earlier overlay, finds the
 * terrain, has ChartOf build the picture and then calls AddQuad. The texture must exist before
 * AddQuad runs, because the quad's material takes it from _checkTex. Disabling destroys both the
 * quad and the texture.
 */
#include "rendering/effects/check_terrain4_layer.h"

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/terrain.h"
#include "platform/graphics/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr const char* OVERLAY_NAME = "权重错误显示红色表示超出刷子个数的地方,不用的时候删除这个物体!";
// A weight must be above this to count as a painted layer.
constexpr float FAINTEST_WEIGHT = 0.01f;

/// At a texel of the first map. A map of another size covers the same ground, so it is read at the same place.
int LayerCount(const TerrainData& data, int x, int y) {
    // The first map sets the grid and must exist, which OnEnable checks. Later maps may be empty
    // and are skipped.
    const Texture2D& first = *data.splatMaps.front();
    int count = 0;
    for (const Handle<Texture2D>& map : data.splatMaps) {
        if (!map) continue;
        // Multiplying before the integer division keeps the place exact and inside the map: with a
        // first map 512 wide and this one 256, x = 511 reads 511 * 256 / 512 = 255.
        const Color weights = map->Pixels().Pixel(x * map->Width() / first.Width(), y * map->Height() / first.Height());
        // Each comparison adds 0 or 1, so one map adds at most four layers.
        for (const float weight : {weights.r, weights.g, weights.b, weights.a}) count += weight > FAINTEST_WEIGHT;
    }
    return count;
}

}  // namespace

void CheckTerrain4Layer::Describe(TypeTable<CheckTerrain4Layer>& type) {
    type.Name("CheckTerrain4Layer")
        .Property<&CheckTerrain4Layer::NoTexture, &CheckTerrain4Layer::SetTexture>("_checkTex")
        .Field<&CheckTerrain4Layer::_checkObj>("_checkObj")
        .Field<&CheckTerrain4Layer::_rightColor>("_rightColor")
        .Field<&CheckTerrain4Layer::_wrongColor>("_wrongColor")
        .Field<&CheckTerrain4Layer::_alpha>("_alpha")
        .Field<&CheckTerrain4Layer::_maxWeightCount>("_maxWeightCount");
}

void CheckTerrain4Layer::SetTexture(Handle<Texture2D> texture) { _checkTex = std::move(texture); }

void CheckTerrain4Layer::OnEnable() {
    // This comes before the early return below, so an old overlay disappears even when there is no
    // terrain to show.
    RemoveOverlay();
    const auto* terrain = GetSceneObject().ComponentInTree<Terrain>(Inactive::Include);
    const TerrainData* data = terrain ? terrain->terrainData.Get() : nullptr;
    if (!data || data->splatMaps.empty() || !data->splatMaps.front()) return;
    _checkTex = Make<Texture2D>(ChartOf(*data));
    AddQuad(*data);
}

Color CheckTerrain4Layer::ColorFor(int layerCount) const {
    // With a limit of 3, one layer gives a third of _rightColor, three give all of it and four
    // give _wrongColor. The alpha is always _alpha, not that of either colour.
    if (layerCount > _maxWeightCount) return {_wrongColor.r, _wrongColor.g, _wrongColor.b, _alpha};
    // No layers is a case of its own, so that a limit of 0 does not lead to 0 / 0.
    const float share = layerCount == 0 ? 0 : static_cast<float>(layerCount) / static_cast<float>(_maxWeightCount);
    return {_rightColor.r * share, _rightColor.g * share, _rightColor.b * share, _alpha};
}

Image CheckTerrain4Layer::ChartOf(const TerrainData& data) const {
    Image chart(data.splatMaps.front()->Width(), data.splatMaps.front()->Height());
    for (int y = 0; y < chart.Height(); ++y) {
        for (int x = 0; x < chart.Width(); ++x) chart.SetPixel(x, y, ColorFor(LayerCount(data, x, y)));
    }
    return chart;
}

void CheckTerrain4Layer::AddQuad(const TerrainData& data) {
    Transform& own = GetTransform();
    _checkObj = &SceneObject::New(OVERLAY_NAME, &own);
    Transform& quad = _checkObj->GetTransform();
    quad.SetLocalAngles({90, own.LocalAngles().y, 0});
    // The quad is centred on its position, while the ground is taken to start at this object and
    // run right and forward. Half the size each way reaches the middle, 50 and 50 for a size of
    // 100 by 100, and WORLD_UP lifts the quad by one unit.
    quad.SetPosition(own.Position() + own.Right() * (data.size.x / 2) + own.Forward() * (data.size.y / 2) + WORLD_UP);
    quad.SetLocalScale({data.size, 0});

    const Handle<Material> material = Make<Material>(BuiltinShader("Unlit/Transparent"));
    material->values.Set(MAIN_TEXTURE, _checkTex.Get());
    material->renderQueue = Material::TRANSPARENT_QUEUE;
    _checkObj->AddComponent<MeshFilter>().mesh = &BuiltinMesh("quad");
    _checkObj->AddComponent<MeshRenderer>().materials = {material};
}

void CheckTerrain4Layer::RemoveOverlay() {
    // The members are emptied before the objects are destroyed, so a second call finds nothing to
    // do.
    if (const auto object = std::exchange(_checkObj, nullptr)) object->DestroyNow();
    if (const auto texture = std::exchange(_checkTex, nullptr)) texture->DestroyNow();
}

}  // namespace marchland
