#pragma once

#include <string_view>
#include <vector>

#include "platform/base/callback.h"
#include "platform/ui/widget.h"

namespace marchland::ui {

/// A choice among pages. Buttons of its container select them, and children show on some of them only.
class Controller final : public Object {
public:
    int Page() const;
    /// An Error for a page that it does not have.
    void SetPage(int page);

    /// When the page became another, by the user or by SetPage().
    Event<> changed;
};

/// An animation of a container's children, written in its package.
class Transition final : public Object {
public:
    /// Replaces the value of the key that carries the label. An Error when none does.
    void SetValue(std::string_view label, Vector2 value);
    void Play(Callback<> onComplete = {});
};

/// A widget with children, the later drawn over the earlier: a package's "component". Destroying it destroys them.
class Container : public Widget {
public:
    void AddChild(Widget& child);
    const std::vector<Handle<Widget>>& Children() const;
    /// The first child of that name, or none.
    Widget* FindChild(std::string_view name) const;

    /// These three throw an Error that names what is missing or of another kind.
    template <class T = Widget>
    T& Child(std::string_view name) const;
    Controller& GetController(std::string_view name) const;
    Transition& GetTransition(std::string_view name) const;
};

}  // namespace marchland::ui
