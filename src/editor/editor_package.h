#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "platform/base/service.h"
#include "platform/ui/container.h"
#include "platform/ui/packages.h"

namespace marchland::editor {

inline constexpr const char* PACKAGE = "MapEditor";

/// Adds the project's own copy of the editor's UI package, or else the one that ships with the program.
void AddEditorPackage();

template <class T>
void BindItem(std::string_view item) {
    Service<ui::Packages>().BindClass<T>(fmt::format("{}{}/{}", ui::Packages::SCHEME, PACKAGE, item));
}

template <class T>
Handle<T> CreateItem(const std::string& item) {
    return Service<ui::Packages>().Create<T>(PACKAGE, item);
}

/// An item of the package that comes and goes on the screen.
class Panel : public ui::Container {
public:
    void Show();
    void Hide() { RemoveFromParent(); }
    /// Puts its pivot at the middle of the screen, in whole pixels.
    void Centre();

protected:
    /// Looks a child up by its name.
    template <class T>
    void Bind(Handle<T>& field, std::string_view child) const {
        field = &Child<T>(child);
    }
};

}  // namespace marchland::editor
