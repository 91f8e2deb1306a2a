/*
 * Builds records, templates and scenes from JSON documents and resolves the references between
 * them. ObjectDocument works in two passes: its constructor creates the objects and components and
 * notes their paths, then Fill reads the component fields, in portions if the caller wishes.
 * References starting with "@" are looked up among those paths; others go to AssetReferences,
 * which asks the built-in assets or a bundle and may thereby load further documents. The objects
 * belong to the ObjectDocument until ReleaseRoots hands them over.
 */
#include "platform/assets/document.h"

#include "platform/assets/asset_formats.h"
#include "platform/assets/bundle.h"
#include "platform/base/service.h"
#include "platform/base/within.h"
#include "platform/scene/layers.h"

namespace marchland {
namespace {

const std::string& TypeNameOf(const Json& members) {
    const Json* type = members.Find("type");
    if (!type) Fail("type: it is missing");
    // Passes the address, because a lambda that returned the string itself would return a copy,
    // and the reference given back here would dangle.
    return *Within("type", [&] { return &type->AsText(); });
}

/// The one member that a scene or a template has beside its type.
const Json& ContentOf(const Json& document, std::string_view contentName) {
    // Unknown members are refused, so a misspelt name is reported and not silently ignored.
    for (const auto& [name, value] : document.AsObject()) {
        if (name != "type" && name != contentName) Fail("{}: there is no such field", name);
    }
    const Json* content = document.Find(contentName);
    if (!content) Fail("{}: it is missing", contentName);
    return *content;
}

/// "Keep/Gate"
std::string PathOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? PathOf(parent->GetSceneObject()) + "/" + object.name : object.name;
}

int ReadLayer(const Json& value) {
    // A number is taken as the layer's index as it stands; only text is looked up by name.
    if (value.IsNumber()) return value.AsInt();
    const int layer = Service<Layers>().Find(value.AsText());
    if (layer < 0) Fail("there is no layer \"{}\"", value.AsText());
    return layer;
}

Vector3 ReadVector(const Json& value, References& references) {
    Vector3 vector;
    ReadField(vector, value, references);
    return vector;
}

}  // namespace

Json ParseDocument(std::string_view text) {
    Json document = Within("not a JSON document", [&] { return Json::Parse(text); });
    TypeNameOf(document);
    return document;
}

Handle<Object> ReadAssetDocument(Json document, Bundle& home) {
    // This refers into `document`, so it must not be used once the document has been moved from,
    // as the template branch does.
    const std::string& type = TypeNameOf(document);
    if (type == SCENE_DOCUMENT) {
        Fail("a scene is not loaded as an asset; it is entered, as \"<name>{}\"", SCENE_EXTENSION);
    }
    if (type == TEMPLATE_DOCUMENT) {
        ObjectDocument objects(std::move(document), TEMPLATE_DOCUMENT, &home);
        objects.FillAll();
        // A template document has exactly one root, added by the constructor, so there is a front.
        return objects.ReleaseRoots().front();
    }
    AssetReferences references(&home);
    return ReadObject(document, references);
}

AssetReferences::AssetReferences(Bundle* home) : _home(home) {}

Handle<Object> AssetReferences::Resolve(const std::string& reference) {
    const std::size_t mark = reference.find('#');
    if (mark == std::string::npos) Fail("\"{}\" names no asset: write \"bundle#asset\" or \"#asset\"", reference);
    // The first mark splits the reference: "fx#a#b" means asset "a#b" of bundle "fx". For "#a" the
    // bundle name is empty, which means the home bundle.
    const std::string bundleName = reference.substr(0, mark);
    const std::string assetName = reference.substr(mark + 1);

    Object* asset = bundleName == "builtin" ? Service<AssetFormats>().Builtin(assetName)
                                            : BundleNamed(bundleName).LoadAsset(assetName);
    if (!asset) Fail("there is no asset \"{}\"", reference);
    return asset;
}

Bundle& AssetReferences::BundleNamed(const std::string& name) const {
    if (!_home) Fail("a document outside a bundle can refer only to built-in assets");
    // A bundle that uses its own name gets itself, even if a newer one of that name is loaded, and
    // is not noted as referring to another.
    if (name.empty() || name == _home->Name()) return *_home;
    Bundle* other = Bundle::Find(name);
    if (!other) Fail("the bundle \"{}\" {}", name, Bundle::IsDamaged(name) ? "could not be loaded" : "is missing");
    _home->_referredBundles.insert(name);
    return *other;
}

ObjectDocument::OwnedRoots::~OwnedRoots() {
    for (const Handle<SceneObject>& root : objects) {
        if (root) root->DestroyNow();
    }
}

ObjectDocument::ObjectDocument(Json document, std::string_view type, Bundle* home)
    : AssetReferences(home), _document(std::move(document)) {
    if (TypeNameOf(_document) != type) Fail("type: expected \"{}\", got \"{}\"", type, TypeNameOf(_document));
    if (type == TEMPLATE_DOCUMENT) {
        AddObject(ContentOf(_document, "object"), nullptr);
        return;
    }
    const Json& objects = ContentOf(_document, "objects");
    // The stored component sources point into this document, which is why it is a const member and
    // lives as long as they do.
    for (const Json& root : *Within("objects", [&] { return &objects.AsArray(); })) AddObject(root, nullptr);
}

void ObjectDocument::AddObject(const Json& members, Transform* parent) {
    SceneObject& object = parent ? SceneObject::New({}, parent) : SceneObject::NewTemplate({});
    // A root is owned from the moment it exists, so a fault anywhere below it still gets it
    // destroyed.
    if (!parent) _roots.objects.emplace_back(&object);

    const Json::Array* children = nullptr;
    Within([&] { return "@" + PathOf(object); },
           [&] {
               // Read ahead of the other members, whatever their order in the document, so that a
               // fault in one of them is reported under the object's real path.
               if (const Json* name = members.Find("name")) Within("name", [&] { object.name = name->AsText(); });
               for (const auto& member : members.AsObject()) {
                   Within(member.first, [&] { ReadObjectMember(object, member.first, member.second); });
               }
               if (const Json* list = members.Find("children")) {
                   Within("children", [&] { children = &list->AsArray(); });
               }
           });
    // Needs the final name, so it follows the block above. Of two objects with the same path the
    // first in the document keeps it, and "@" references lead to that one.
    _objectsByPath.emplace(PathOf(object), &object);

    if (!children) return;
    // Done outside the block above, so a fault in a child is reported with the child's own path
    // and not with the parent's in front of it.
    for (const Json& child : *children) AddObject(child, &object.GetTransform());
}

void ObjectDocument::ReadObjectMember(SceneObject& object, const std::string& name, const Json& value) {
    if (name == "tag") {
        object.tag = value.AsText();
    } else if (name == "layer") {
        object.SetLayer(ReadLayer(value));
    } else if (name == "active") {
        object.SetActive(value.AsBool());
    } else if (name == "position") {
        object.GetTransform().SetLocalPosition(ReadVector(value, *this));
    } else if (name == "rotation") {
        object.GetTransform().SetLocalAngles(ReadVector(value, *this));
    } else if (name == "scale") {
        object.GetTransform().SetLocalScale(ReadVector(value, *this));
    } else if (name == "components") {
        for (const Json& members : value.AsArray()) {
            // Only creates the component. Its fields wait for Fill, when every object that they
            // might refer to exists.
            _components.push_back({&object.AddComponent(TypeNameOf(members)), &members});
        }
    } else if (name != "name" && name != "children") {
        Fail("there is no such field");
    }
}

void ObjectDocument::Fill(std::size_t count) {
    // The position moves on only after a component's fields were read, so a fault leaves it at the
    // component that failed.
    for (; count > 0 && !IsFilled(); --count, ++_filled) {
        Component& component = *_components[_filled].component;
        const Json& members = *_components[_filled].members;
        Within([&] { return fmt::format("@{}: {}", PathOf(component.GetSceneObject()), TypeNameOf(members)); },
               [&] { ReadFields(component, members, *this); });
    }
}

float ObjectDocument::FilledShare() const {
    // A document without components counts as filled, which also avoids dividing zero by zero.
    return IsFilled() ? 1 : static_cast<float>(_filled) / static_cast<float>(_components.size());
}

std::vector<SceneObject*> ObjectDocument::ReleaseRoots() {
    std::vector<SceneObject*> roots;
    // Emptying the list ends the ownership: the destructor then finds nothing to destroy, and a
    // second call returns no roots.
    for (const Handle<SceneObject>& root : std::exchange(_roots.objects, {})) roots.push_back(&*root);
    return roots;
}

Handle<Object> ObjectDocument::Resolve(const std::string& reference) {
    if (!reference.starts_with('@')) return AssetReferences::Resolve(reference);
    const auto found = _objectsByPath.find(reference.substr(1));
    if (found == _objectsByPath.end()) Fail("there is no object \"{}\"", reference);
    return found->second;
}

}  // namespace marchland
