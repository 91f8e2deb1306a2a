/*
 * Tells the type registry and the asset formats what graphics has to offer.
 * RegisterGraphicsTypes() ties file extensions to the reader functions above it, which turn a
 * file's bytes into an asset, and ties the names of built-in meshes and shaders to functions that
 * fetch them.
 */
#include "platform/assets/asset_formats.h"
#include "platform/base/service.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/gltf.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/light.h"
#include "platform/graphics/material.h"
#include "platform/graphics/pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/terrain.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

// The readers have a common signature; a texture has no use for the name.
Handle<Asset> ReadTexture(const std::string&, std::string_view bytes) {
    return Make<Texture2D>(Image::Decode(bytes), true);
}

Handle<Asset> ReadMesh(const std::string& name, std::string_view bytes) { return DecodeGltf(bytes, name); }
Handle<Asset> ReadShader(const std::string& name, std::string_view bytes) { return Make<Shader>(name, bytes); }

}  // namespace

void RegisterGraphicsTypes() {
    RegisterType<Camera, CameraData, Light, MeshFilter, MeshRenderer, Renderer, PipelineSettings, Volume>();
    RegisterType<Terrain, TrailRenderer>();
    RegisterType<Material, RendererAsset, TerrainData>();

    auto& formats = Service<AssetFormats>();
    for (const char* extension : {".png", ".jpg", ".jpeg"}) formats.Add(extension, ReadTexture);
    for (const char* extension : {".glb", ".gltf"}) formats.Add(extension, ReadMesh);
    formats.Add(".shader", ReadShader);
    for (const char* name : {"quad", "cube", "sphere"}) {
        // Captured by value, because the loop variable is gone once the loop ends; the text it
        // points to is a literal and lasts. BuiltinMesh() runs only when this function is called.
        formats.AddBuiltin(name, [name] { return Handle<Asset>(&BuiltinMesh(name)); });
    }
    for (const char* name : {"Unlit/Color", "Unlit/Transparent", "Unlit/VertexColor"}) {
        formats.AddBuiltin(name, [name] { return Handle<Asset>(&BuiltinShader(name)); });
    }
}

}  // namespace marchland
