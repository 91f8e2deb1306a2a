/*
 * Keeps the added packages by name and the bound classes by address, and turns addresses into
 * images and widgets. The ways of adding from bundles and from the project only find a descriptor
 * and choose a fetch callback; both end in AddFromBytes, which parses and registers. Lookups go
 * through Get, which fails for a name that was not added.
 */
#include "platform/ui/packages.h"

#include "platform/assets/bundle.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/service.h"
#include "platform/base/within.h"
#include "platform/device/application.h"
#include "platform/graphics/texture.h"
#include "platform/ui/loader.h"
#include "platform/ui/package.h"

namespace marchland::ui {
namespace {

constexpr std::string_view DESCRIPTOR_ENDING = "_fui.bytes";
constexpr std::string_view PROJECT_FOLDER = "Assets/";

// An absent file gives an empty resource, which Package::Fetch reports. The texture is made here
// for the package alone, hence the mode Destroy.
Packages::Resource ReadImageFile(const std::string& name, const std::string& extension) {
    const std::string path = name + extension;
    if (!IsFile(path)) return {};
    return {Make<Texture2D>(Within(path, [&] { return Image::Decode(ReadFile(path)); })), ReleaseMode::Destroy};
}

}  // namespace

void Packages::AddFromBundles(Bundle& descriptor, Bundle& resources) {
    for (const std::string& asset : descriptor.AssetNames()) {
        if (!asset.ends_with(DESCRIPTOR_ENDING)) continue;
        // The callback holds the bundle by handle, so an image asked for after the bundle's end
        // comes out as none.
        const auto fetch = [bundle = Handle<Bundle>(&resources)](const std::string& name,
                                                                 const std::string& extension) {
            return Resource{bundle ? bundle->LoadAsset(name + extension) : nullptr, ReleaseMode::Unload};
        };
        // The first matching asset ends the search. The prefix keeps its folder:
        // "ui/hud_fui.bytes" has 16 characters, the ending 10, which leaves "ui/hud".
        return AddFromBytes(descriptor.ReadBytes(asset), asset.substr(0, asset.size() - DESCRIPTOR_ENDING.size()),
                            fetch);
    }
    Fail("the bundle {} holds no UI descriptor, whose name would end in {}", descriptor.Name(), DESCRIPTOR_ENDING);
}

void Packages::AddFromBytes(std::string_view descriptor, const std::string& prefix, ResourceCallback fetch) {
    // Parsing comes before Remove, so a descriptor that fails leaves the package of that name in
    // place.
    Descriptor read = Within(prefix + std::string(DESCRIPTOR_ENDING), [&] { return ReadDescriptor(descriptor); });
    // The key is the name inside the descriptor, not the prefix. It is copied because the
    // descriptor is moved away below.
    const std::string name = read.name;
    Remove(name);
    _packages[name] = std::make_shared<Package>(std::move(read), prefix, std::move(fetch));
}

bool Packages::AddFromProject(const std::string& path) {
    const Application& application = Service<Application>();
    const bool isAuthoring =
        application.platform == RuntimePlatform::WindowsEditor || application.platform == RuntimePlatform::MacEditor;
    if (!isAuthoring || !path.starts_with(PROJECT_FOLDER)) return false;
    // The data path stands in for the leading folder: "Assets/UI/Hud" becomes the data path
    // followed by "/UI/Hud".
    const std::string prefix = application.projectDataPath + "/" + path.substr(PROJECT_FOLDER.size());
    const std::string file = prefix + std::string(DESCRIPTOR_ENDING);
    if (!IsFile(file)) return false;
    AddFromBytes(ReadFile(file), prefix, ReadImageFile);
    return true;
}

void Packages::Remove(const std::string& package) {
    // The package leaves the map before Release runs, so it can no longer be looked up while its
    // images go. The object itself lives on while a list or combo box shares it.
    if (const auto removed = _packages.extract(package)) removed.mapped()->Release();
}

Texture* Packages::ImageAt(std::string_view url) {
    const std::size_t slash = url.find('/', SCHEME.size());
    if (!url.starts_with(SCHEME) || slash == std::string_view::npos) {
        Fail("\"{}\" is not of the form {}package/name", url, SCHEME);
    }
    return Get(url.substr(SCHEME.size(), slash - SCHEME.size())).GetImage(url.substr(slash + 1));
}

Handle<Loader> Packages::NewLoader() const { return makeLoader ? makeLoader() : Make<Loader>(); }

Handle<Widget> Packages::MakeBound(const std::string& url) const {
    // Addresses are compared as written, and binding a class does not require its package to be
    // added.
    const auto found = _classes.find(url);
    return found == _classes.end() ? nullptr : found->second();
}

Package& Packages::Get(std::string_view package) const {
    const auto found = _packages.find(package);
    if (found == _packages.end()) Fail("the UI package \"{}\" has not been added", package);
    return *found->second;
}

Handle<Widget> Packages::CreateWidget(const std::string& package, const std::string& item) {
    return Get(package).Create(item);
}

void Packages::FailAsOtherClass(const std::string& package, const std::string& item, const std::type_info& wanted) {
    Fail("the item {}{}/{} is not a {}", SCHEME, package, item, ClassName(wanted));
}

}  // namespace marchland::ui
