#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/json.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

// From JSON documents to objects. The Errors say where in the document the fault lies; the caller names the document.
namespace marchland {

class Bundle;

inline constexpr std::string_view SCENE_DOCUMENT = "Scene";
inline constexpr std::string_view TEMPLATE_DOCUMENT = "Template";

inline constexpr std::string_view SCENE_EXTENSION = ".scene";
/// Data records, such as a tile's, which are JSON documents.
inline constexpr std::string_view RECORD_EXTENSION = ".asset";
inline bool IsSceneAsset(std::string_view assetName) { return assetName.ends_with(SCENE_EXTENSION); }

/// A JSON object that has a "type".
Json ParseDocument(std::string_view text);
/// The record that a document describes, or the root of its template. The caller destroys a template.
Handle<Object> ReadAssetDocument(Json document, Bundle& home);

/// Resolves "bundle#asset", "#asset" and "builtin#name" for a document that lies in `home`, or in no bundle.
class AssetReferences : public References {
public:
    explicit AssetReferences(Bundle* home);

    Handle<Object> Resolve(const std::string& reference) override;

private:
    Bundle& BundleNamed(const std::string& name) const;

    Handle<Bundle> _home;
};

/// The objects of a scene or a template while they are built, outside the scene. They all exist, with their
/// components, before the first field is read, so a reference may point forwards. Unless they were released they go
/// with this.
class ObjectDocument final : private AssetReferences {
public:
    /// `type` is what the document must say it is.
    ObjectDocument(Json document, std::string_view type, Bundle* home);

    /// Reads the fields of at most `count` more components, and loads what they refer to.
    void Fill(std::size_t count);
    void FillAll() { Fill(_components.size()); }
    bool IsFilled() const { return _filled == _components.size(); }
    /// From 0 to 1.
    float FilledShare() const;

    std::vector<SceneObject*> ReleaseRoots();

private:
    /// A member, so that the objects also go when the constructor fails.
    struct OwnedRoots {
        OwnedRoots() = default;
        OwnedRoots(const OwnedRoots&) = delete;
        OwnedRoots& operator=(const OwnedRoots&) = delete;
        ~OwnedRoots();

        std::vector<Handle<SceneObject>> objects;
    };
    struct ComponentSource {
        Handle<Component> component;
        const Json* members;
    };

    void AddObject(const Json& members, Transform* parent);
    void ReadObjectMember(SceneObject& object, const std::string& name, const Json& value);
    Handle<Object> Resolve(const std::string& reference) override;

    const Json _document;
    OwnedRoots _roots;
    std::unordered_map<std::string, Handle<SceneObject>> _objectsByPath;
    std::vector<ComponentSource> _components;
    std::size_t _filled = 0;
};

}  // namespace marchland
