/*
 * Builds live widgets from a descriptor's blueprints and fetches the package's images on demand.
 * Create finds the blueprint, Build makes the object, Fill furnishes it, and OnBuilt comes last.
 * Fill calls Build for the children, so a child has had its OnBuilt before its parent. A BuildSite
 * goes down with them and carries the controllers that the steps may refer to. Fetched images stay
 * in a cache until Release empties it.
 */
#include "platform/ui/package.h"

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/texture.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/graph.h"
#include "platform/ui/list.h"
#include "platform/ui/loader.h"
#include "platform/ui/text_input.h"

namespace marchland::ui {
namespace {

/// The bound object if there is one, which must then be a T; else a plain T.
template <class T>
Handle<Widget> BoundOr(const Handle<Widget>& bound) {
    if (!bound) return Make<T>();
    // Fill later casts by the blueprint's kind without a check, so an object of an unfit class has
    // to stop here.
    if (!bound.As<T>()) {
        const Widget& widget = *bound;
        Fail("the class {} is bound to an item that needs a {}", ClassName(typeid(widget)), ClassName(typeid(T)));
    }
    return bound;
}

Handle<Widget> MakeWidget(const Blueprint& blueprint) {
    Packages& packages = Service<Packages>();
    Handle<Widget> bound;
    // The item's own address is asked first, then that of its base and so on, and the nearest
    // bound class wins. An item without a binding thus takes the class of the item it is based on.
    for (const Blueprint* item = &blueprint; item && !bound; item = item->base) bound = packages.MakeBound(item->url);
    switch (blueprint.kind) {
        case WidgetKind::Component:
            return BoundOr<Container>(bound);
        case WidgetKind::Button:
            return BoundOr<Button>(bound);
        case WidgetKind::ComboBox:
            return BoundOr<ComboBox>(bound);
        case WidgetKind::List:
            return BoundOr<List>(bound);
        case WidgetKind::Graph:
            return BoundOr<Graph>(bound);
        case WidgetKind::Label:
            return BoundOr<Label>(bound);
        case WidgetKind::Input:
            return BoundOr<TextInput>(bound);
        case WidgetKind::Image:
            return BoundOr<Picture>(bound);
        case WidgetKind::Loader:
            break;
    }
    // NewLoader is called only when nothing is bound, and it heeds makeLoader. A plain Make of a
    // Loader would pass that by.
    return BoundOr<Loader>(bound ? bound : Handle<Widget>(packages.NewLoader()));
}

}  // namespace

Package::Package(Descriptor descriptor, std::string prefix, Packages::ResourceCallback fetch)
    : _descriptor(std::move(descriptor)), _prefix(std::move(prefix)), _fetch(std::move(fetch)) {}

Handle<Widget> Package::Create(std::string_view item) {
    const auto found = _descriptor.items.find(item);
    if (found == _descriptor.items.end()) Fail("the UI package \"{}\" has no item \"{}\"", _descriptor.name, item);
    // A bound class may remove the package while it is being built.
    const std::shared_ptr<Package> kept = shared_from_this();
    BuildSite site{*this};
    return Build(found->second, site);
}

Handle<Widget> Package::Build(const Blueprint& blueprint, BuildSite& site) {
    Handle<Widget> widget = MakeWidget(blueprint);
    Fill(*widget, blueprint, site);
    widget->OnBuilt();
    return widget;
}

void Package::Fill(Widget& widget, const Blueprint& blueprint, BuildSite& site) {
    // The base goes first, so that the item's own children come after the base's and its own steps
    // have the last word. The base gets a site of its own, without the controllers that surround
    // the derived item.
    if (blueprint.base) {
        BuildSite ofBase{*this};
        Fill(widget, *blueprint.base, ofBase);
    }
    if (auto* container = HoldsChildren(blueprint.kind) ? static_cast<Container*>(&widget) : nullptr) {
        for (const Blueprint::ControllerPlan& plan : blueprint.controllers) {
            // Controllers join the site before the children are built, because the children's
            // steps may need them.
            site.controllers.push_back(&container->AddController(plan.name, plan.pageCount));
            site.controllers.back()->SetPage(plan.page);
        }
        // The temporary handle holds the new child until AddChild has returned.
        for (const Blueprint& child : blueprint.children) container->AddChild(*Build(child, site));
        // Takes off what was pushed above. With two controllers on the site and three in this
        // blueprint, the children see five and the widget's own steps see two.
        site.controllers.resize(site.controllers.size() - blueprint.controllers.size());
        for (const Blueprint::TransitionPlan& plan : blueprint.transitions) {
            container->AddTransition(plan.name, plan.tracks);
        }
    }
    for (const BuildStep& step : blueprint.steps) step(widget, site);
}

Texture* Package::GetImage(std::string_view image) {
    const auto found = _descriptor.images.find(image);
    if (found == _descriptor.images.end()) Fail("the UI package \"{}\" has no texture \"{}\"", _descriptor.name, image);
    const std::string& file = found->second;
    // A missing image is stored as well, so its file is not tried again. After Release there is no
    // callback, and the lookup below then adds an empty entry and gives none.
    if (!_fetched.contains(file) && _fetch) _fetched[file] = Fetch(file);
    return _fetched[file].object.As<Texture>();
}

Packages::Resource Package::Fetch(const std::string& file) const {
    // Without a dot, rfind gives npos and the minimum is the whole length: "icon" splits into
    // "icon" and "", while "a.b.png" splits into "a.b" and ".png".
    const std::size_t dot = std::min(file.rfind('.'), file.size());
    Packages::Resource resource;
    const bool fetched = Guarded([&] { resource = _fetch(_prefix + "_" + file.substr(0, dot), file.substr(dot)); });
    if (fetched && !resource.object.As<Texture>()) {
        Console::Error(
            fmt::format("the image {}_{} of the UI package \"{}\" is missing", _prefix, file, _descriptor.name));
    }
    return resource;
}

void Package::Release() {
    _fetch = nullptr;
    // The cache is emptied before the first Destroy, so GetImage cannot hand out an image that is
    // about to go. Images in the mode Unload only lose this handle.
    for (const auto& entry : std::exchange(_fetched, {})) {
        const Packages::Resource& resource = entry.second;
        if (resource.object && resource.mode == ReleaseMode::Destroy) resource.object->Destroy();
    }
}

}  // namespace marchland::ui
