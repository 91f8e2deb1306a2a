/*
 * Binds the user interface to Lua: stage, timers, packages, world panels and the family of
 * widgets. The free functions at the top translate between the two sides, turning events into
 * callbacks with plain arguments, counting from 1 into counting from 0, and nil into an empty or
 * absent value. Callbacks are stored through the EventSlots service, keyed by the event they
 * belong to. BindUi then runs three helpers, in which base widgets are bound before the widgets
 * derived from them.
 */
#include "bindings/event_slots.h"
#include "bindings/families.h"
#include "core/script/extend_func.h"
#include "platform/assets/bundle.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/graph.h"
#include "platform/ui/list.h"
#include "platform/ui/loader.h"
#include "platform/ui/packages.h"
#include "platform/ui/stage.h"
#include "platform/ui/text_input.h"
#include "platform/ui/world_panel.h"

namespace marchland {
namespace {

using namespace ui;

/// With the touched widget, the global position and the finger.
using TouchCallback = Callback<Widget*, float, float, int>;

// Common end of both touch adapters. It unpacks a TouchEvent into the four arguments of
// TouchCallback, so scripts never handle the event object itself.
void SetTouchSlot(Event<const TouchEvent&>& event, TouchCallback callback) {
    // The lambda keeps its own copy of the callback, since the parameter is gone by the time a
    // touch arrives.
    Service<EventSlots<const TouchEvent&>>().Set(event, [callback](const TouchEvent& touch) {
        callback(touch.target, touch.position.x, touch.position.y, touch.finger);
    });
}
// Member selects the event, so one template serves clicked, touchBegan and touchEnded.
template <auto Member>
void OnWidgetTouch(Widget& widget, TouchCallback callback) {
    SetTouchSlot(widget.*Member, std::move(callback));
}
// The stage is a service and not an argument, so scripts pass nothing but the callback.
template <auto Member>
void OnStageTouch(TouchCallback callback) {
    SetTouchSlot(Service<Stage>().*Member, std::move(callback));
}
// For events without arguments. T is given explicitly because the type of Member depends on it.
template <class T, Event<> T::*Member>
void OnEvent(T& owner, Callback<> callback) {
    Service<EventSlots<>>().Set(owner.*Member, std::move(callback));
}
// The list reports indexes from 0 and scripts expect them from 1, so a click on the first item
// arrives as 1. That number can be given back to ScrollToItem or selectedIndex unchanged.
void OnItemClick(List& list, Callback<int> callback) {
    Service<EventSlots<int>>().Set(list.itemClicked, [callback](int index) { callback(index + 1); });
}

// Scripts count from 1, and have nil for none.
int IndexFrom(int position, std::size_t count) {
    // With three items, 1 to 3 give 0 to 2, while 0 and 4 are rejected; in an empty list every
    // position is. Testing for less than 1 first means that a negative number is never cast to an
    // unsigned type.
    if (position < 1 || static_cast<std::size_t>(position) > count) {
        Fail("there is no item {}: there are {}, counted from 1", position, count);
    }
    return position - 1;
}
// Used for List, whose items are counted as its children.
std::size_t CountOf(const Container& container) { return container.Children().size(); }
// A combo box is bound as a kind of container too, but this closer overload wins, so its labels
// are counted and not its child widgets.
std::size_t CountOf(const ComboBox& comboBox) { return comboBox.Labels().size(); }
template <class T>
std::optional<int> Selection(const T& widget) {
    // Any negative index means no selection and becomes nil; index 0 becomes 1. This is the
    // reverse of Select.
    return widget.SelectedIndex() < 0 ? std::nullopt : std::optional(widget.SelectedIndex() + 1);
}
template <class T>
void Select(T& widget, std::optional<int> position) {
    // Only nil clears the selection, by way of -1. A script that passes 0 for none fails in
    // IndexFrom, as does a position past the last item.
    widget.SetSelectedIndex(position ? IndexFrom(*position, CountOf(widget)) : -1);
}
// Unlike Select this takes no nil, since there must be an item to scroll to. The position is
// checked before the list sees it.
void ScrollToItem(List& list, int position) { list.ScrollToItem(IndexFrom(position, CountOf(list))); }

// Takes loose numbers, so a script need not build a vector. The "position" property on the same
// widget covers the vector form.
void SetPosition(Widget& widget, float x, float y) { widget.SetPosition({x, y}); }
void SetSize(Widget& widget, float width, float height) { widget.SetSize({width, height}); }
// Writes the tag of this widget's own display object. Reading the property goes through
// InheritedTag instead, so the two halves are not a plain field.
void SetTag(Widget& widget, std::string tag) { widget.DisplayObject().tag = std::move(tag); }
// A widget may have no box, in which case a default Color is returned. Reading does not go through
// EditBox, which is left to the setter.
Color FillColor(const Widget& widget) { return widget.GetBox() ? widget.GetBox()->fill.normal : Color(); }
// Changes only the normal fill colour; other parts of the box are not touched here.
void SetFillColor(Widget& widget, Color color) { widget.EditBox().fill.normal = color; }
// Returns a reference, so it has no way to express a missing child. FindChild is bound beside it
// as a separate method.
Widget& GetChild(Container& container, std::string_view name) { return container.Child(name); }
// The values are optional for scripts; nil is passed on as an empty vector, and the labels alone
// are then given.
void SetItems(ComboBox& comboBox, std::vector<std::string> labels, std::optional<std::vector<std::string>> values) {
    comboBox.SetItems(std::move(labels), values.value_or(std::vector<std::string>()));
}

// Reads use Style and writes use EditStyle, here and for the font size. Keep that split when
// exposing another style value.
Color TextColor(const Label& label) { return label.Style().color.normal; }
void SetTextColor(Label& label, Color color) { label.EditStyle().color.normal = color; }
int FontSize(const Label& label) { return label.Style().fontSize; }
// The size is an 8-bit unsigned number, so 255 is the largest it can hold, though FontSize returns
// an int.
void SetFontSize(Label& label, std::uint8_t size) { label.EditStyle().fontSize = size; }

/// A timer that has ended is destroyed, which an ordinary method would refuse.
int StopTimer(lua_State* state) {
    // A destroyed timer is skipped quietly, which makes stopping twice harmless. A missing or nil
    // argument is not alive either, but is deliberately sent on to the ordinary Get<Timer>, so
    // that it is treated as a wrong argument and not mistaken for an ended timer.
    if (lua::Get<lua::MaybeDestroyed>(state, 1).alive || lua_isnoneornil(state, 1)) lua::Get<Timer>(state, 1).Stop();
    return 0;
}

// Adds a package from text the script already holds, in contrast to AddFromBundles.
void AddFromText(std::string_view xml) { Service<Packages>().AddFromBytes(xml, "text", {}); }

// Binds what does not belong to the widget tree. Stage, Timers and Packages are tables called
// without an object, while Timer and WorldPanel are classes.
void BindStage(lua::Binder& lua) {
    // Of the static properties only focus has a setter. The three touch events use OnStageTouch,
    // so they concern the stage as a whole and not one widget.
    lua.Table("Stage")
        .StaticProperty<&Stage::Root>("root")
        .StaticField<&Stage::wheelScrollVal>("wheelScrollVal")
        .StaticField<&Stage::hitTestCamera>("hitTestCamera")
        .StaticProperty<&Stage::TouchTarget>("touchTarget")
        .StaticProperty<&Stage::IsTouchOnUi>("isTouchOnUI")
        .StaticProperty<&Stage::TouchCount>("touchCount")
        .StaticProperty<&Stage::TouchPosition>("touchPosition")
        .StaticProperty<&Stage::Focus, &Stage::SetFocus>("focus")
        .Static<&OnStageTouch<&Stage::touchBegan>>("OnTouchBegin")
        .Static<&OnStageTouch<&Stage::touchMoved>>("OnTouchMove")
        .Static<&OnStageTouch<&Stage::touchEnded>>("OnTouchEnd");

    lua.Table("Timers").Static<&Timers::EveryFrame>("EveryFrame").Static<&Timers::After>("After");
    // Stop is raw so that StopTimer can look at the argument before it is converted to a Timer.
    lua.Class<Timer>("Timer").RawMethod("Stop", StopTimer);

    lua.Table("Packages")
        .Static<&Packages::Create<Widget>>("Create")
        .Static<&Packages::AddFromBundles>("AddFromBundles")
        .Static<&AddFromText>("AddFromText")
        .Static<&Packages::Has>("Has")
        .Static<&Packages::Remove>("Remove");

    lua.Class<WorldPanel, Component>("WorldPanel")
        .Field<&WorldPanel::package>("package")
        .Field<&WorldPanel::item>("item")
        .Property<&WorldPanel::IsTouchable, &WorldPanel::SetTouchable>("touchable")
        .Property<&WorldPanel::Content>("content");
}

// Binds Widget and Container, on which the classes in BindWidgetKinds build, along with Controller
// and Transition, which a container hands out.
void BindWidgetTree(lua::Binder& lua) {
    // The properties parent and displayObject have getters only; a widget changes its place in the
    // tree through AddChild and RemoveFromParent.
    lua.Class<Widget>("Widget")
        .Field<&Widget::name>("name")
        .Property<&Widget::Position, &Widget::SetPosition>("position")
        .Property<&Widget::Size, &Widget::SetSize>("size")
        .Property<&Widget::Pivot, &Widget::SetPivot>("pivot")
        .Property<&Widget::IsVisible, &Widget::SetVisible>("visible")
        .Property<&Widget::Alpha, &Widget::SetAlpha>("alpha")
        .Property<&Widget::IsTouchable, &Widget::SetTouchable>("touchable")
        .Property<&FillColor, &SetFillColor>("fillColor")
        .Property<&Widget::InheritedTag, &SetTag>("tag")
        .Property<&Widget::Parent>("parent")
        .Property<&Widget::DisplayObject>("displayObject")
        .Method<&SetPosition>("SetPosition")
        .Method<&SetSize>("SetSize")
        .Method<&Widget::FillScreen>("FillScreen")
        .Method<&Widget::LocalToGlobal>("LocalToGlobal")
        .Method<&Widget::GlobalToLocal>("GlobalToLocal")
        .Method<&ExtendFunc::SetName>("SetName")
        .Method<&Widget::RemoveFromParent>("RemoveFromParent")
        .Method<&Widget::Destroy>("Destroy")
        .Method<&OnWidgetTouch<&Widget::clicked>>("OnClick")
        .Method<&OnWidgetTouch<&Widget::touchBegan>>("OnTouchBegin")
        .Method<&OnWidgetTouch<&Widget::touchEnded>>("OnTouchEnd");

    lua.Class<Container, Widget>("Container")
        .New<>()
        .Property<&Container::Children>("children")
        .Method<&Container::AddChild>("AddChild")
        .Method<&GetChild>("GetChild")
        .Method<&Container::FindChild>("FindChild")
        .Method<&Container::DestroyChildren>("DestroyChildren")
        .Method<&Container::GetController>("GetController")
        .Method<&Container::GetTransition>("GetTransition");

    // OnChange passes no arguments, so a callback reads the page property to learn the new state.
    lua.Class<Controller>("Controller")
        .Property<&Controller::Page, &Controller::SetPage>("page")
        .Property<&Controller::PageCount>("pageCount")
        .Method<&OnEvent<Controller, &Controller::changed>>("OnChange");

    lua.Class<Transition>("Transition")
        .Property<&Transition::IsPlaying>("playing")
        .Method<&Transition::SetValue>("SetValue")
        .Method<&Transition::Play>("Play")
        .Method<&Transition::Stop>("Stop");
}

// Each class names its base and binds just what it adds, so the order runs from base to derived:
// Picture before Loader, Label before TextInput, Button before ComboBox.
void BindWidgetKinds(lua::Binder& lua) {
    lua.Class<Graph, Widget>("Graph").New<>().Method<&Graph::DrawRect>("DrawRect");
    lua.Class<Picture, Widget>("Picture").New<>().Property<&Picture::GetTexture, &Picture::SetTexture>("texture");
    // Its "new" comes from Packages::NewLoader and not from New<>(), so scripts write the same
    // thing but the object is made by the packages service.
    lua.Class<Loader, Picture>("Loader").Static<&Packages::NewLoader>("new").Property<&Loader::Url, &Loader::SetUrl>(
        "url");

    lua.Class<Label, Widget>("Label")
        .New<>()
        .Property<&Label::Text, &Label::SetText>("text")
        .Property<&TextColor, &SetTextColor>("color")
        .Property<&FontSize, &SetFontSize>("fontSize")
        .Property<&Label::TextSize>("textSize");

    // The text itself comes from Label. OnChange and OnSubmit use separate events, so a script can
    // set both.
    lua.Class<TextInput, Label>("TextInput")
        .New<>()
        .Property<&TextInput::Prompt, &TextInput::SetPrompt>("prompt")
        .Method<&OnEvent<TextInput, &TextInput::changed>>("OnChange")
        .Method<&OnEvent<TextInput, &TextInput::submitted>>("OnSubmit");

    lua.Class<Button, Container>("Button")
        .New<>()
        .Property<&Button::Title, &Button::SetTitle>("title")
        .Property<&Button::IsSelected, &Button::SetSelected>("selected")
        .Property<&Button::ClickSound, &Button::SetClickSound>("clickSound")
        .Field<&Button::toggles>("toggles");

    // selectedIndex counts from 1 and is nil for none, matching the number OnItemClick passes to
    // its callback.
    lua.Class<List, Container>("List")
        .New<>()
        .Property<&Selection<List>, &Select<List>>("selectedIndex")
        .Method<&List::AddItem>("AddItem")
        .Method<&ScrollToItem>("ScrollToItem")
        .Method<&OnItemClick>("OnItemClick");

    // Has no New here, unlike the other widgets in this function. Its selectedIndex uses the same
    // templates as List, with the limit taken from the labels.
    lua.Class<ComboBox, Button>("ComboBox")
        .Property<&Selection<ComboBox>, &Select<ComboBox>>("selectedIndex")
        .Property<&ComboBox::Value>("value")
        .Method<&SetItems>("SetItems")
        .Method<&OnEvent<ComboBox, &ComboBox::changed>>("OnChange");
}

}  // namespace

// BindWidgetTree must stay ahead of BindWidgetKinds, so that Widget and Container are registered
// before the classes that name them as bases.
void BindUi(lua::Binder& lua) {
    BindStage(lua);
    BindWidgetTree(lua);
    BindWidgetKinds(lua);
}

}  // namespace marchland
