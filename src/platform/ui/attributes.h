#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/math/color.h"
#include "platform/ui/blueprint.h"

namespace marchland::ui {

/// The names that an attribute's value can refer to.
struct Vocabulary {
    std::map<std::string, Color, std::less<>> colors;
    /// Its images and the names of its items are known before any attribute is read.
    const Descriptor* descriptor = nullptr;
    /// In the order of BuildSite::controllers.
    std::vector<Blueprint::ControllerPlan> controllers;
};

/// An Error when widgets of the kind have no such attribute, or the value is not one that it takes.
BuildStep ReadAttribute(WidgetKind kind, std::string_view name, std::string_view value, const Vocabulary& vocabulary);

/// Each throws an Error that quotes the text.
float ReadNumber(std::string_view text);
int ReadWholeNumber(std::string_view text, int least, int most);
/// "x,y", or one number for both.
Vector2 ReadPair(std::string_view text);
Color ReadColor(std::string_view text, const Vocabulary& vocabulary);
/// The index of the word among the choices.
int ReadChoice(std::string_view text, std::initializer_list<std::string_view> choices);

}  // namespace marchland::ui
