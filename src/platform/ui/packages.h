#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/widget.h"

namespace marchland {
class Bundle;
}

namespace marchland::ui {

class Loader;

/// What becomes of a fetched resource when its package is removed.
enum class ReleaseMode { Destroy = 0, Unload = 1 };

/// The UI packages and the classes bound to their items. A service. A package is a descriptor in XML, called
/// "<name>_fui.bytes", and images, called "<name>_<file>"; docs/ui.md describes them. A descriptor that cannot be used
/// is an Error that says where; adding a package again replaces it.
class Packages {
public:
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
    void Remove(const std::string& package);

    /// Makes the item at "ui://<package>/<item>" an object of the class from now on.
    template <class T>
    void BindClass(const std::string& url);
    /// Makes every loader from now on.
    std::function<Handle<Loader>()> makeLoader;

    /// A new widget with no parent. An Error when package or item is unknown, or the item is no T.
    template <class T = Widget>
    Handle<T> Create(const std::string& package, const std::string& item);
};

}  // namespace marchland::ui
