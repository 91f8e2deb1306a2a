/*
 * Registers textures, meshes, shaders, materials, renderers, cameras, lights and the render
 * pipeline with Lua. Shader values from scripts take one path: SetIn() and GetFrom() work on a
 * ValueBlock, and thin wrappers choose whether that block belongs to a material, a renderer or the
 * global shader state. Other adapters create textures and targets or reshape arguments and
 * results. Within the file a base class is bound before the classes derived from it; Asset comes
 * from BindBundles(), which BindAll() runs earlier.
 */
#include "bindings/families.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/temporary_targets.h"

namespace marchland {
namespace {

/// A shader value as a script gives it. A matrix is a list of numbers, and nil unsets.
using GivenValue = std::optional<std::variant<float, Vector2, Vector3, Vector4, Color, Texture*, std::vector<float>>>;

// Shorter vectors are widened to a Vector4 with zeros, so (3, 4) is stored from (3, 4, 0, 0). The
// block is never told how many components the script gave.
void Put(ValueBlock& block, ValueId id, Vector2 value) { block.Set(id, Vector4(value, 0, 0)); }
// Here just the last component is filled in: (1, 2, 3) becomes (1, 2, 3, 0).
void Put(ValueBlock& block, ValueId id, Vector3 value) { block.Set(id, Vector4(value, 0)); }
// Takes the remaining alternatives of GivenValue unchanged. For Vector2 and Vector3 the overloads
// above win, as a plain function is preferred to a template when both match equally well.
void Put(ValueBlock& block, ValueId id, const auto& value) { block.Set(id, value); }

// An empty optional removes the entry, so a later GetFrom() finds nothing under that name, which
// differs from storing a zero. Otherwise the visitor picks the Put() overload for the type held,
// so a new alternative in GivenValue must be one that Put() can hand to the block.
void SetIn(ValueBlock& block, std::string_view name, const GivenValue& value) {
    if (!value) return block.Remove(ValueId(name));
    std::visit([&](const auto& given) { Put(block, ValueId(name), given); }, *value);
}
// Returns a copy, so the caller holds no pointer into the block, where the entry may later be
// replaced or removed. A name without a value gives an empty optional.
std::optional<ShaderValue> GetFrom(const ValueBlock& block, std::string_view name) {
    const ShaderValue* value = block.Find(ValueId(name));
    return value ? std::optional(*value) : std::nullopt;
}

// Turns a ValueBlock member into a pair of functions that take the owner first, the shape in which
// they are bound as methods. The block is a template argument, so the same code serves
// Material::values and Renderer::overrides. Writing an override touches the renderer's block and
// leaves its materials' values alone.
template <class T, ValueBlock T::*Block>
struct Values {
    static std::optional<ShaderValue> Get(T& owner, std::string_view name) { return GetFrom(owner.*Block, name); }
    static void Set(T& owner, std::string_view name, GivenValue value) { SetIn(owner.*Block, name, value); }
};
using MaterialValues = Values<Material, &Material::values>;
using Overrides = Values<Renderer, &Renderer::overrides>;

// The globals follow the same rules as the blocks of materials and renderers: a missing name gives
// an empty optional, and setting nil removes the entry.
std::optional<ShaderValue> GetGlobal(std::string_view name) { return GetFrom(Service<ShaderGlobals>().values, name); }
void SetGlobal(std::string_view name, GivenValue value) { SetIn(Service<ShaderGlobals>().values, name, value); }
bool IsKeywordEnabled(std::string_view keyword) { return Service<ShaderGlobals>().IsKeywordEnabled(keyword); }

// The texture is built from a new Image of the given size, which is passed on without a check
// here.
Handle<Texture2D> NewTexture(int width, int height) { return Make<Texture2D>(Image(width, height)); }
// Coordinates go to the image as given. Nothing shifts them from a count that starts at 1, as
// GetChild() in the scene family does.
Color GetPixel(Texture2D& texture, int x, int y) { return texture.Pixels().Pixel(x, y); }
// Writing goes through EditPixels(), where reading uses Pixels(); a new function that changes the
// image should keep to the editing path.
void SetPixel(Texture2D& texture, int x, int y, Color color) { texture.EditPixels().SetPixel(x, y, color); }

// The format may be left out in scripts, since the binding below supplies ColorAndDepth. A call
// with 256 and 128 thus describes a target 256 wide and 128 high with that format.
Handle<RenderTexture> NewTarget(int width, int height, TargetFormat format) {
    return Make<RenderTexture>(TargetDescription{width, height, format});
}
// Each call makes a new Texture2D from the pixels read, so a script that calls it every frame
// creates a texture every frame.
Handle<Texture2D> ReadPixels(RenderTexture& target) { return Make<Texture2D>(target.ReadPixels()); }
// Hands the target to the TemporaryTargets service, a different route from the Destroy method
// inherited from Texture.
void GiveBack(RenderTexture& target) { Service<TemporaryTargets>().GiveBack(target); }

LayerMask CullingMask(const Camera& camera) { return camera.cullingMask; }
// The mask arrives wrapped in lua::Bits and is unwrapped here, which is why cullingMask is bound
// as a property with this pair and not as a plain field.
void SetCullingMask(Camera& camera, lua::Bits mask) { camera.cullingMask = mask.value; }

// Splits the ray into origin and direction, in that order, because no Ray class is bound in this
// file for a script to receive.
std::tuple<Vector3, Vector3> ScreenPointToRay(Camera& camera, Vector2 point) {
    const Ray ray = camera.ScreenPointToRay(point);
    return {ray.origin, ray.direction};
}

// Binds one instantiation of VolumeParameter under its own script name. The second constructor
// argument defaults to true, so a script can create a parameter from its value alone. The template
// keyword is needed before the member calls because the type of the chain depends on T.
template <class T>
void BindParameter(lua::Binder& lua, const char* name) {
    lua.Class<VolumeParameter<T>>(name)
        .template New<T, bool>(true)
        .template Field<&VolumeParameter<T>::value>("value")
        .template Field<&VolumeParameter<T>::overrides>("overrides");
}

void BindTextures(lua::Binder& lua) {
    lua.Table("TextureFilter").Constant("POINT", TextureFilter::Point).Constant("BILINEAR", TextureFilter::Bilinear);
    lua.Table("TextureWrap").Constant("REPEAT", TextureWrap::Repeat).Constant("CLAMP", TextureWrap::Clamp);
    lua.Table("TargetFormat")
        .Constant("COLOR", TargetFormat::Color)
        .Constant("COLOR_AND_DEPTH", TargetFormat::ColorAndDepth)
        .Constant("DEPTH", TargetFormat::Depth);

    // Width and height can be read only, whereas filter and wrap can be assigned. The classes
    // below name Texture as their base, so these members are not repeated for them.
    lua.Class<Texture, Asset>("Texture")
        .Property<&Texture::Width>("width")
        .Property<&Texture::Height>("height")
        .Field<&Texture::filter>("filter")
        .Field<&Texture::wrap>("wrap")
        .Method<&Texture::Destroy>("Destroy");
    lua.Class<Texture2D, Texture>("Texture2D")
        .Static<&NewTexture>("new")
        .Method<&GetPixel>("GetPixel")
        .Method<&SetPixel>("SetPixel");
    lua.Class<TextureArray, Texture>("TextureArray").Property<&TextureArray::SliceCount>("sliceCount");
    lua.Class<RenderTexture, Texture>("RenderTexture")
        .Static<&NewTarget>("new", TargetFormat::ColorAndDepth)
        .Method<&ReadPixels>("ReadPixels")
        .Method<&GiveBack>("GiveBack");
}

void BindShapes(lua::Binder& lua) {
    // The geometry is bound through getter and setter pairs, so assigning one of these lists from
    // a script runs the matching Mesh setter.
    lua.Class<Mesh, Asset>("Mesh")
        .New<>()
        .Static<&BuiltinMesh>("Builtin")
        .Property<&Mesh::Vertices, &Mesh::SetVertices>("vertices")
        .Property<&Mesh::Triangles, &Mesh::SetTriangles>("triangles")
        .Property<&Mesh::Normals, &Mesh::SetNormals>("normals")
        .Property<&Mesh::Uvs, &Mesh::SetUvs>("uvs")
        .Property<&Mesh::Colors, &Mesh::SetColors>("colors")
        .Method<&Mesh::Clear>("Clear")
        .Method<&Mesh::Destroy>("Destroy");

    // No constructor is offered: this class gives scripts Builtin() for getting a shader. The
    // global values and keywords hang here as statics, although they live in ShaderGlobals and
    // belong to no single shader.
    lua.Class<Shader, Asset>("Shader")
        .Static<&BuiltinShader>("Builtin")
        .Static<&GetGlobal>("GetGlobal")
        .Static<&SetGlobal>("SetGlobal")
        .Static<&IsKeywordEnabled>("IsKeywordEnabled")
        .Static<&ShaderGlobals::SetKeyword>("SetKeyword")
        .Property<&Shader::ShaderName>("shaderName");

    // The constructor takes a Shader reference, so a script must have a shader before it can
    // create a material.
    lua.Class<Material, Asset>("Material")
        .New<Shader&>()
        .Field<&Material::shader>("shader")
        .Field<&Material::renderQueue>("renderQueue")
        .Field<&Material::instancing>("instancing")
        .Method<&MaterialValues::Get>("GetValue")
        .Method<&MaterialValues::Set>("SetValue")
        .Method<&Material::Copy>("Copy")
        .Method<&Material::Destroy>("Destroy");

    lua.Table("ShadowCasting")
        .Constant("OFF", ShadowCasting::Off)
        .Constant("ON", ShadowCasting::On)
        .Constant("TWO_SIDED", ShadowCasting::TwoSided)
        .Constant("SHADOWS_ONLY", ShadowCasting::ShadowsOnly);
    // SetOverride changes values for this renderer, while SetValue on one of its materials changes
    // the material itself.
    lua.Class<Renderer, Component>("Renderer")
        .Field<&Renderer::materials>("materials")
        .Field<&Renderer::casting>("casting")
        .Field<&Renderer::receivesShadows>("receivesShadows")
        .Method<&Renderer::OwnMaterials>("OwnMaterials")
        .Method<&Overrides::Get>("GetOverride")
        .Method<&Overrides::Set>("SetOverride");
    // Adds no members of its own; binding it makes the type known to scripts together with its
    // base.
    lua.Class<MeshRenderer, Renderer>("MeshRenderer");
    lua.Class<MeshFilter, Component>("MeshFilter").Field<&MeshFilter::mesh>("mesh");
}

void BindCameraAndLight(lua::Binder& lua) {
    lua.Table("ClearMode")
        .Constant("SKYBOX", ClearMode::Skybox)
        .Constant("SOLID_COLOR", ClearMode::SolidColor)
        .Constant("DEPTH_ONLY", ClearMode::DepthOnly);
    lua.Table("CameraRenderType")
        .Constant("BASE", CameraRenderType::Base)
        .Constant("OVERLAY", CameraRenderType::Overlay);
    // main has a getter only, so scripts cannot assign it, and the same goes for the pixel size
    // and the aspect. ScreenPointToRay uses the adapter above and gives two vectors.
    lua.Class<Camera, Component>("Camera")
        .StaticProperty<&Camera::Main>("main")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::nearClip>("nearClip")
        .Field<&Camera::farClip>("farClip")
        .Property<&CullingMask, &SetCullingMask>("cullingMask")
        .Field<&Camera::clearMode>("clearMode")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::allowHdr>("allowHdr")
        .Field<&Camera::order>("order")
        .Field<&Camera::targetTexture>("targetTexture")
        .Field<&Camera::renderType>("renderType")
        .Field<&Camera::stack>("stack")
        .Property<&Camera::PixelWidth>("pixelWidth")
        .Property<&Camera::PixelHeight>("pixelHeight")
        .Property<&Camera::Aspect>("aspect")
        .Method<&ScreenPointToRay>("ScreenPointToRay")
        .Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint")
        .Method<&Camera::Render>("Render");
    // These switches sit on a component of their own, so they are not reached as members of
    // Camera.
    lua.Class<CameraData, Component>("CameraData")
        .Field<&CameraData::postProcessing>("postProcessing")
        .Field<&CameraData::requiresDepthTexture>("requiresDepthTexture");

    lua.Table("LightShadows").Constant("NONE", LightShadows::None).Constant("HARD", LightShadows::Hard);
    lua.Class<Light, Component>("Light")
        .Field<&Light::color>("color")
        .Field<&Light::intensity>("intensity")
        .Field<&Light::shadows>("shadows");
}

void BindPipeline(lua::Binder& lua) {
    // A table and not a class, as both entries are static and there is no instance to create.
    // Assigning renderer runs SetRenderer(), while renderScale is written directly.
    lua.Table("Pipeline")
        .StaticField<&Pipeline::renderScale>("renderScale")
        .StaticProperty<&Pipeline::GetRenderer, &Pipeline::SetRenderer>("renderer");
    lua.Class<PipelineSettings, Component>("PipelineSettings").ReadOnlyField<&PipelineSettings::renderer>("renderer");
    // Scripts cannot replace the list of features, but they can switch a feature through the
    // writable active field bound on the next line.
    lua.Class<RendererAsset, Asset>("RendererAsset").ReadOnlyField<&RendererAsset::features>("features");
    lua.Class<RendererFeature, Asset>("RendererFeature").Field<&RendererFeature::active>("active");

    // Each value type is a separate C++ class, so a parameter of another type needs its own call
    // here before scripts can use it.
    BindParameter<bool>(lua, "BoolParameter");
    BindParameter<float>(lua, "FloatParameter");
    BindParameter<Color>(lua, "ColorParameter");
    lua.Class<VolumeComponent, Asset>("VolumeComponent")
        .Field<&VolumeComponent::active>("active")
        .Method<&VolumeComponent::IsActive>("IsActive")
        .Method<&VolumeComponent::IsTileCompatible>("IsTileCompatible");
    // The components list, priority and weight are plain fields, so assigning them runs no setter.
    lua.Class<Volume, Component>("Volume")
        .Field<&Volume::components>("components")
        .Field<&Volume::priority>("priority")
        .Field<&Volume::weight>("weight")
        .Method<&Volume::FindComponent>("FindComponent");
}

}  // namespace

void BindGraphics(lua::Binder& lua) {
    BindTextures(lua);
    BindShapes(lua);
    BindCameraAndLight(lua);
    BindPipeline(lua);
}

}  // namespace marchland
