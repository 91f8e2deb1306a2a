/*
 * Draws a terrain as one flat quad, coloured by up to sixteen layers that four splat maps weight.
 * CollectDraws() copies the paint into its own material each time it draws, so changes to the data
 * show without any notice.
 */
#include "platform/graphics/terrain.h"

#include "platform/base/error.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

const ValueId SPLAT_MAPS[] = {ValueId("_Splat0"), ValueId("_Splat1"), ValueId("_Splat2"), ValueId("_Splat3")};
const ValueId LAYER_COLORS("_LayerColors");

// All four map slots are written every time, so a map taken out of the data gives way to the clear
// texture and does not linger in the material.
void SetPaint(ValueBlock& values, const TerrainData& data) {
    // A map's four colours are the columns of a matrix, which mixes them when it is multiplied by the weights.
    std::array<Matrix4, TerrainData::MAX_SPLAT_MAPS> palettes;
    for (std::size_t map = 0; map < palettes.size(); ++map) {
        Texture2D* weights = map < data.splatMaps.size() ? data.splatMaps[map].Get() : nullptr;
        values.Set(SPLAT_MAPS[map], weights ? weights : PlainTexture("clear"));
        for (std::size_t channel = 0; channel < TerrainData::LAYERS_PER_MAP; ++channel) {
            // Channel 2 of map 1 is layer 1 * 4 + 2 = 6.
            const std::size_t layer = map * TerrainData::LAYERS_PER_MAP + channel;
            const Color color = layer < data.layerColors.size() ? data.layerColors[layer] : BLACK;
            palettes[map][static_cast<int>(channel)] = {color.r, color.g, color.b, 1};
        }
    }
    values.Set(LAYER_COLORS, palettes);
}

}  // namespace

void TerrainData::Describe(TypeTable<TerrainData>& type) {
    type.Name("TerrainData")
        .Field<&TerrainData::size>("size")
        .Field<&TerrainData::splatMaps>("splatMaps")
        .Field<&TerrainData::layerColors>("layerColors")
        .Finish<&TerrainData::CheckCounts>();
}

// SetPaint() has slots for four maps, so a fifth is refused here. Layer colours are not counted,
// as it reads no further than the sixteenth.
void TerrainData::CheckCounts() {
    if (splatMaps.size() > MAX_SPLAT_MAPS) {
        Fail("a terrain takes up to {} splat maps, not {}", MAX_SPLAT_MAPS, splatMaps.size());
    }
}

void Terrain::Describe(TypeTable<Terrain>& type) { type.Name("Terrain").Field<&Terrain::terrainData>("terrainData"); }

void Terrain::CollectDraws(const Camera&, DrawList& draws) {
    if (!terrainData || !draws.Sees(GetSceneObject().Layer())) return;
    if (!_material) _material = Make<Material>(BuiltinShader("Terrain"));
    SetPaint(_material->values, *terrainData);
    const Vector2 size = terrainData->size;
    // For a size of 100 by 100 the quad is laid flat, stretched to that size and moved by (50, 0,
    // 50), which brings its corner to the object's origin. The matrix is a member because the draw
    // is given its address.
    _quadToWorld =
        GetTransform().LocalToWorld() * Compose({size.x / 2, 0, size.y / 2}, FromEuler({90, 0, 0}), {size, 1});
    draws.Add({.mesh = &BuiltinMesh("quad"),
               .material = _material.Get(),
               .matrices = {&_quadToWorld, 1},
               .layer = GetSceneObject().Layer()});
}

}  // namespace marchland
