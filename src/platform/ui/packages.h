#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/widget.h"

namespace marchland {
class Bundle;
class Texture;
}  // namespace marchland

namespace marchland::ui {

class Loader;
class Package;

/// What becomes of a fetched resource when its package is removed.
enum class ReleaseMode { Destroy = 0, Unload = 1 };

/// The UI packages and the classes bound to their items. A service. A package is a descriptor in XML, called
/// "<name>_fui.bytes", and images, called "<name>_<file>"; docs/ui.md describes them. A descriptor that cannot be used
/// is an Error that says where; adding a package again replaces it.
class Packages {
public:
    static constexpr std::string_view SCHEME = "ui://";

    struct Resource {
        /// The Texture; none when it is missing.
        Handle<Object> object;
        ReleaseMode mode = ReleaseMode::Destroy;
    };
    /// Fetches an image by its name, "<prefix>_<file without extension>", and its extension with the dot.
    using ResourceCallback = std::function<Resource(const std::string& name, const std::string& extension)>;

    void AddFromBundles(Bundle& descriptor, Bundle& resources);
    void AddFromBytes(std::string_view descriptor, const std::string& prefix, ResourceCallback fetch);
    /// From "Assets/.../<name>" in the project, only in the authoring environment. False when no descriptor is there.
    bool AddFromProject(const std::string& path);
    /// Does nothing when there is no such package. Widgets that were made from it stay.
    void Remove(const std::string& package);
    bool Has(const std::string& package) const { return _packages.contains(package); }

    /// Makes the item at "ui://<package>/<item>" an object of the class from now on.
    template <class T>
    void BindClass(const std::string& url) {
        _classes[url] = [] { return Handle<Widget>(Make<T>()); };
    }
    /// Makes every loader from now on.
    std::function<Handle<Loader>()> makeLoader;

    /// A new widget with no parent. An Error when package or item is unknown, or the item is no T.
    template <class T = Widget>
    Handle<T> Create(const std::string& package, const std::string& item) {
        T* made = CreateWidget(package, item).As<T>();
        if (!made) FailAsOtherClass(package, item, typeid(T));
        return made;
    }
    /// The texture at "ui://<package>/<name>"; none when its file is missing. An Error when the address names none.
    Texture* ImageAt(std::string_view url);
    /// A loader of the class that packages use.
    Handle<Loader> NewLoader() const;
    /// An object of the class that is bound to the address, not yet built; else none.
    Handle<Widget> MakeBound(const std::string& url) const;

private:
    Package& Get(std::string_view package) const;
    Handle<Widget> CreateWidget(const std::string& package, const std::string& item);
    [[noreturn]] static void FailAsOtherClass(const std::string& package, const std::string& item,
                                              const std::type_info& wanted);

    std::map<std::string, std::shared_ptr<Package>, std::less<>> _packages;
    std::map<std::string, Handle<Widget> (*)()> _classes;
};

}  // namespace marchland::ui
