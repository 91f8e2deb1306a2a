/*
 * Turns one attribute of a descriptor element into a BuildStep, a function that later applies the
 * value to a built widget. Names and values are checked while the attribute is read, so a bad one
 * throws before a widget exists, and the step only carries the parsed result. ReadAttribute offers
 * the attribute to one group reader after another; a reader gives an empty step for a name that is
 * not its own and throws for a bad value of one that is. Steps cast the widget without a check, so
 * the table of groups by kind has to agree with the widget classes.
 */
#include "platform/ui/attributes.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/font.h"
#include "platform/ui/list.h"
#include "platform/ui/loader.h"
#include "platform/ui/package.h"
#include "platform/ui/text_input.h"

namespace marchland::ui {
namespace {

constexpr float LARGEST_NUMBER = 1e6f;

// Holds views and a reference, so it is good only while the attribute is being read. A step
// outlives that, which is why the readers copy text into a std::string before a step captures it.
struct Attribute {
    std::string_view name;
    std::string_view value;
    const Vocabulary& vocabulary;
};

/// A step that calls a setter, or any function of the widget and the value.
template <class W, class Setter, class Value>
BuildStep Step(Setter setter, Value value) {
    // The cast is unchecked: W has to be a class that every kind in whose groups the reader stands
    // really has. std::invoke lets the setter be a member function or a lambda that takes the
    // widget first.
    return [=](Widget& widget, BuildSite&) { std::invoke(setter, static_cast<W&>(widget), value); };
}

/// A step that assigns a member of the record that `edit` gives.
template <class W, class Record, class Member>
BuildStep Assign(Record& (W::*edit)(), Member Record::*member, std::type_identity_t<Member> value) {
    // Member is deduced from the member pointer alone, as type_identity_t keeps the value out of
    // the deduction; the value then converts to the type of the field.
    return [=](Widget& widget, BuildSite&) { (static_cast<W&>(widget).*edit)().*member = value; };
}

template <class Member>
BuildStep AssignFlow(Member Flow::*member, std::type_identity_t<Member> value) {
    // The flow is set as a whole, so the step takes the current one, changes one field and puts it
    // back. With gap="4" and padding="8" the second step thus keeps the gap of the first.
    return [=](Widget& widget, BuildSite&) {
        auto& container = static_cast<Container&>(widget);
        Flow flow = container.GetFlow();
        flow.*member = value;
        container.SetFlow(flow);
    };
}

// Only the exact words pass; "1" or "True" fails in ReadChoice.
bool ReadFlag(std::string_view text) { return ReadChoice(text, {"false", "true"}) == 1; }

// A single part is both front and back, so "8" gives ("8", "8") and "3,4" gives ("3", "4"). The
// views point into `text`.
std::pair<std::string_view, std::string_view> SplitPair(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() > 2) Fail("\"{}\" has more than two parts", text);
    return {parts.front(), parts.back()};
}

/// "12", "50%" or "100%-12", as the share and the pixels.
Vector2 ReadLength(std::string_view text) {
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos) return {0, ReadNumber(text)};
    // Spaces go so that "100% - 12" reads like "100%-12": the share is 1 and "-12" the pixels.
    // With nothing after the percent sign the pixels are 0.
    const std::string pixels = ReplaceAll(text.substr(percent + 1), " ", "");
    return {ReadNumber(text.substr(0, percent)) / 100, pixels.empty() ? 0 : ReadNumber(pixels)};
}

// Regroups two lengths by axis into shares first and pixels second: "50%,100%-12" gives the shares
// {0.5, 1} and the pixels {0, -12}.
Relative ReadRelative(std::string_view text) {
    const auto parts = SplitPair(text);
    const Vector2 x = ReadLength(parts.first);
    const Vector2 y = ReadLength(parts.second);
    return {{x[0], y[0]}, {x[1], y[1]}};
}

/// Reads "<property>" or "<state>.<property>" into the colour that `find` gives. None for any other attribute.
template <class Find>
BuildStep ReadStateColor(const Attribute& attribute, std::string_view property, Find find) {
    const std::size_t dot = attribute.name.find('.');
    // The property is compared before the value is parsed, so a value that belongs to another
    // reader is never taken for a colour. In "hover.fill" the dot is at 5 and "fill" is what is
    // compared.
    if (attribute.name.substr(dot == std::string_view::npos ? 0 : dot + 1) != property) return {};
    const Color color = ReadColor(attribute.value, attribute.vocabulary);
    if (dot == std::string_view::npos) return [=](Widget& widget, BuildSite&) { find(widget).normal = color; };
    // The index becomes the enumerator, so the words have to stand in the order of ControlState.
    // An unknown state before a matching property throws instead of giving an empty step.
    const auto state =
        static_cast<ControlState>(ReadChoice(attribute.name.substr(0, dot), {"hover", "selected", "pressed"}));
    return [=](Widget& widget, BuildSite&) { find(widget).Set(state, color); };
}

// `controller` is an index into Vocabulary::controllers while reading and into
// BuildSite::controllers when the step runs, so both lists need the same order.
struct Pages {
    std::size_t controller = 0;
    std::vector<int> pages;
};

/// "<controller>:<page>,<page>".
Pages ReadPages(const Attribute& attribute) {
    const std::vector<std::string_view> parts = Split(attribute.value, ':');
    if (parts.size() != 2) Fail("\"{}\" is not of the form controller:page", attribute.value);
    const auto& plans = attribute.vocabulary.controllers;
    // Searches from the back, where the innermost controllers stand, so an inner controller hides
    // an outer one of the same name.
    const auto plan = std::find_if(plans.rbegin(), plans.rend(), [&](auto& each) { return each.name == parts[0]; });
    if (plan == plans.rend()) Fail("no element around this one has the controller \"{}\"", parts[0]);
    // Turns the reverse iterator into an index from the front: with three plans and a match on the
    // last, rend - plan is 3 and the index 2.
    Pages read{static_cast<std::size_t>(plans.rend() - plan - 1)};
    for (const std::string_view page : Split(parts[1], ',')) {
        // Pages count from 0, so a controller of 3 pages takes 0 to 2.
        read.pages.push_back(ReadWholeNumber(page, 0, plan->pageCount - 1));
    }
    return read;
}

/// A step that gives the widget the means to make an item of the package later.
template <class W>
BuildStep ReadItemMaker(const Attribute& attribute, std::function<Handle<Widget>()> W::*maker) {
    const std::string item(attribute.value);
    // Only the name is checked, as the item itself may not have been read yet. Names are enough
    // because nothing is created before the maker is called.
    if (!attribute.vocabulary.descriptor->items.contains(item)) Fail("there is no item \"{}\"", item);
    return [=](Widget& widget, BuildSite& site) {
        // The maker owns a share of the package, which keeps the package alive for as long as the
        // widget holds the maker.
        static_cast<W&>(widget).*
            maker = [item, package = site.package.shared_from_this()] { return package->Create(item); };
    };
}

// Handles the attributes that every kind takes. Those that need only the widget become a Step;
// "pages" also needs the controllers of the build site.
BuildStep ReadWidgetAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    if (name == "name") {
        return Step<Widget>([](Widget& it, const std::string& to) { it.name = to; }, std::string(value));
    }
    if (name == "at") return Step<Widget>(&Widget::SetRelativePosition, ReadRelative(value));
    if (name == "size") return Step<Widget>(&Widget::SetRelativeSize, ReadRelative(value));
    if (name == "pivot") return Step<Widget>(&Widget::SetPivot, ReadPair(value));
    if (name == "alpha") return Step<Widget>(&Widget::SetAlpha, ReadNumber(value));
    if (name == "visible") return Step<Widget>(&Widget::SetVisible, ReadFlag(value));
    if (name == "touchable") return Step<Widget>(&Widget::SetTouchable, ReadFlag(value));
    // Both words make the same step and differ only in the flag: when="hover" passes true,
    // unless="hover" passes false.
    if (name == "when" || name == "unless") {
        const auto state = static_cast<ControlState>(ReadChoice(value, {"hover", "selected", "pressed"}));
        return [state, on = name == "when"](Widget& widget, BuildSite&) { widget.ShowOnlyWhen(state, on); };
    }
    if (name != "pages") return {};
    return [read = ReadPages(attribute)](Widget& widget, BuildSite& site) {
        site.controllers[read.controller]->ShowOnPages(widget, read.pages);
    };
}

// The number fields go through Assign, the two colours through ReadStateColor, which also takes a
// state in front, as in "pressed.line".
BuildStep ReadBoxAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    if (name == "lineWidth") return Assign(&Widget::EditBox, &Box::lineWidth, ReadNumber(value));
    if (name == "radius") return Assign(&Widget::EditBox, &Box::radius, ReadNumber(value));
    if (name == "shade") return Assign(&Widget::EditBox, &Box::shade, ReadNumber(value));
    if (name == "shadow") return Assign(&Widget::EditBox, &Box::shadow, ReadNumber(value));
    const auto fill = [](Widget& widget) -> StateColor& { return widget.EditBox().fill; };
    const auto line = [](Widget& widget) -> StateColor& { return widget.EditBox().line; };
    // The readers are tried in turn: "hover.line" gives an empty step for "fill" and is then read
    // as "line". A name that is neither leaves the second step empty, which tells ReadAttribute
    // that the group does not know it.
    const BuildStep step = ReadStateColor(attribute, "fill", fill);
    return step ? step : ReadStateColor(attribute, "line", line);
}

BuildStep ReadContainerAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    if (name == "clip") return Step<Container>(&Container::SetClips, ReadFlag(value));
    if (name == "gap") return AssignFlow(&Flow::gap, ReadNumber(value));
    if (name == "padding") return AssignFlow(&Flow::padding, ReadNumber(value));
    if (name != "title") return {};
    // The label is looked up by its name when the step runs, not when the attribute is read, so no
    // check of it happens here.
    const auto setTitle = [](Container& it, const std::string& title) { it.Child<Label>("title").SetText(title); };
    return Step<Container>(setTitle, std::string(value));
}

// Kept apart from the container group because combo boxes and lists take "gap" and "padding" but
// neither "fit" nor "flow".
BuildStep ReadFlowAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    if (name == "fit") return AssignFlow(&Flow::fits, ReadFlag(value));
    if (name != "flow") return {};
    return AssignFlow(&Flow::direction, static_cast<Flow::Direction>(ReadChoice(value, {"none", "row", "column"})));
}

BuildStep ReadButtonAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    if (name == "toggle") return Step<Button>([](Button& it, bool on) { it.toggles = on; }, ReadFlag(value));
    if (name == "selected") return Step<Button>(&Button::SetSelected, ReadFlag(value));
    if (name != "selects") return {};
    const Pages read = ReadPages(attribute);
    // ReadPages accepts a list, but a radio button stands for one page: "tabs:2" passes and
    // "tabs:1,2" fails.
    if (read.pages.size() != 1) Fail("a button selects one page");
    return [read](Widget& widget, BuildSite& site) {
        site.controllers[read.controller]->AddRadioButton(static_cast<Button&>(widget), read.pages.front());
    };
}

BuildStep ReadComboBoxAttribute(const Attribute& attribute) {
    if (attribute.name == "dropDown") return ReadItemMaker(attribute, &ComboBox::makeDropDown);
    if (attribute.name != "items") return {};
    const std::vector<std::string_view> labels = Split(attribute.value, '|');
    const auto setItems = [](ComboBox& it, const std::vector<std::string>& to) { it.SetItems(to, {}); };
    // The labels are copied into strings, since the views that Split gives point into the
    // attribute's text. "Low|High" makes two items.
    return Step<ComboBox>(setItems, std::vector<std::string>(labels.begin(), labels.end()));
}

BuildStep ReadListAttribute(const Attribute& attribute) {
    return attribute.name == "rows" ? ReadItemMaker(attribute, &List::makeItem) : BuildStep();
}

// Serves both labels and inputs, so its casts to Label need the widgets of either kind to be
// labels.
BuildStep ReadTextAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    constexpr auto STYLE = &Label::EditStyle;
    // An XML parser turns a real line break in an attribute into a space, so the descriptor writes
    // a backslash and an "n", which become the line break here.
    if (name == "text") return Step<Label>(&Label::SetText, ReplaceAll(value, "\\n", "\n"));
    if (name == "fontSize") return Assign(STYLE, &TextStyle::fontSize, ReadWholeNumber(value, 1, Font::MAX_SIZE));
    if (name == "bold") return Assign(STYLE, &TextStyle::bold, ReadFlag(value));
    if (name == "padding") return Assign(STYLE, &TextStyle::padding, ReadPair(value));
    if (name == "textShadow") return Assign(STYLE, &TextStyle::shadow, ReadColor(value, attribute.vocabulary));
    const auto color = [](Widget& widget) -> StateColor& { return static_cast<Label&>(widget).EditStyle().color; };
    return ReadStateColor(attribute, "color", color);
}

BuildStep ReadLabelAttribute(const Attribute& attribute) {
    const auto [name, value] = std::pair(attribute.name, attribute.value);
    constexpr auto STYLE = &Label::EditStyle;
    if (name == "align") {
        return Assign(STYLE, &TextStyle::align, static_cast<Align>(ReadChoice(value, {"left", "center", "right"})));
    }
    // Vertical alignment shares the type Align, matched by position: "top" gives the value of
    // "left", "middle" that of "center" and "bottom" that of "right".
    if (name == "valign") {
        const auto align = static_cast<Align>(ReadChoice(value, {"top", "middle", "bottom"}));
        return Assign(STYLE, &TextStyle::verticalAlign, align);
    }
    if (name != "overflow") return {};
    return Assign(STYLE, &TextStyle::overflow, static_cast<Overflow>(ReadChoice(value, {"show", "wrap", "ellipsis"})));
}

BuildStep ReadInputAttribute(const Attribute& attribute) {
    if (attribute.name != "prompt") return {};
    return Step<TextInput>(&TextInput::SetPrompt, std::string(attribute.value));
}

// Images and loaders share this group, so both have to be Pictures for the cast.
BuildStep ReadTintAttribute(const Attribute& attribute) {
    const auto tint = [](Widget& widget) -> StateColor& { return static_cast<Picture&>(widget).EditTint(); };
    return ReadStateColor(attribute, "tint", tint);
}

BuildStep ReadImageAttribute(const Attribute& attribute) {
    if (attribute.name != "src") return {};
    const std::string image(attribute.value);
    // The name is checked against the descriptor now, while the texture is fetched from the
    // package only when the step runs.
    if (!attribute.vocabulary.descriptor->images.contains(image)) Fail("there is no texture \"{}\"", image);
    return [image](Widget& widget, BuildSite& site) {
        static_cast<Picture&>(widget).SetTexture(site.package.GetImage(image));
    };
}

BuildStep ReadLoaderAttribute(const Attribute& attribute) {
    return attribute.name == "url" ? Step<Loader>(&Loader::SetUrl, std::string(attribute.value)) : BuildStep();
}

/// Gives no step for an attribute that is not of its group.
using GroupReader = BuildStep (*)(const Attribute&);

// This choice is what makes the casts inside the steps hold: a group may be listed only for kinds
// whose widgets have the class that it casts to. "padding" is in both the container and the text
// group, which works because no kind has both. A graph has no group of its own and takes just the
// common ones.
std::vector<GroupReader> OwnGroupsOf(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Component:
            return {ReadContainerAttribute, ReadFlowAttribute};
        case WidgetKind::Button:
            return {ReadContainerAttribute, ReadFlowAttribute, ReadButtonAttribute};
        case WidgetKind::ComboBox:
            return {ReadContainerAttribute, ReadComboBoxAttribute};
        case WidgetKind::List:
            return {ReadContainerAttribute, ReadListAttribute};
        case WidgetKind::Label:
            return {ReadTextAttribute, ReadLabelAttribute};
        case WidgetKind::Input:
            return {ReadTextAttribute, ReadInputAttribute};
        case WidgetKind::Image:
            return {ReadTintAttribute, ReadImageAttribute};
        case WidgetKind::Loader:
            return {ReadTintAttribute, ReadLoaderAttribute};
        case WidgetKind::Graph:
            break;
    }
    return {};
}

}  // namespace

// The kind's own groups come before the two common ones, and the first step that is not empty
// wins. For "hover.fill" on a label the text, label and widget groups each give nothing and the
// box group answers. When none does, the attribute is unknown for this kind.
BuildStep ReadAttribute(WidgetKind kind, std::string_view name, std::string_view value, const Vocabulary& vocabulary) {
    std::vector<GroupReader> groups = OwnGroupsOf(kind);
    groups.insert(groups.end(), {ReadWidgetAttribute, ReadBoxAttribute});
    for (const GroupReader read : groups) {
        if (BuildStep step = read({name, value, vocabulary})) return step;
    }
    Fail("this kind of widget has no such attribute");
}

float ReadNumber(std::string_view text) {
    const std::optional<float> number = ParseFloat(text);
    // The bound is inclusive on both sides: 1000000 passes, 1000001 does not.
    if (!number || std::abs(*number) > LARGEST_NUMBER) Fail("\"{}\" is not a number within a million of 0", text);
    return *number;
}

// Both limits are allowed values, which is why callers that count from 0 pass the count less one
// as `most`.
int ReadWholeNumber(std::string_view text, int least, int most) {
    const std::optional<int> number = ParseInt(text);
    if (!number || *number < least || *number > most) {
        Fail("\"{}\" is not a whole number from {} to {}", text, least, most);
    }
    return *number;
}

Vector2 ReadPair(std::string_view text) {
    const auto parts = SplitPair(text);
    return {ReadNumber(parts.first), ReadNumber(parts.second)};
}

Color ReadColor(std::string_view text, const Vocabulary& vocabulary) {
    // Declared names come before the notations. The map holds the colours declared so far, so the
    // value of a colour can itself be the name of one declared above it.
    if (const auto named = vocabulary.colors.find(text); named != vocabulary.colors.end()) return named->second;
    const std::optional<Color> color = ParseColor(text);
    if (!color) Fail("\"{}\" is not a colour: write #RGB, #RGBA, #RRGGBB, #RRGGBBAA or the name of a <color>", text);
    return *color;
}

// The match is exact, case included. Most callers cast the index to an enum, so the order of the
// words is part of the meaning: "selected" among {"hover", "selected", "pressed"} gives 1.
// Changing the order changes what descriptors say without any failure.
int ReadChoice(std::string_view text, std::initializer_list<std::string_view> choices) {
    const auto found = std::ranges::find(choices, text);
    if (found == choices.end()) Fail("\"{}\" is not one of {}", text, fmt::join(choices, ", "));
    return static_cast<int>(found - choices.begin());
}

}  // namespace marchland::ui
