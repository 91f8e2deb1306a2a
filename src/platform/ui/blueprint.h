#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/transition.h"

namespace marchland::ui {

class Controller;
class Package;
class Widget;

enum class WidgetKind { Component, Button, ComboBox, List, Graph, Label, Input, Image, Loader };

inline bool HoldsChildren(WidgetKind kind) { return kind <= WidgetKind::List; }

/// What the steps of a blueprint can draw on.
struct BuildSite {
    Package& package;
    /// Those of the enclosing elements of the item, the outermost first.
    std::vector<Controller*> controllers;
};

/// Gives a widget one attribute, which has been read and checked already.
using BuildStep = std::function<void(Widget& widget, BuildSite& site)>;

/// One element of a descriptor, ready to be built any number of times.
struct Blueprint {
    struct ControllerPlan {
        std::string name;
        int pageCount = 1;
        int page = 0;
    };
    struct TransitionPlan {
        std::string name;
        std::vector<Transition::Track> tracks;
    };

    WidgetKind kind = WidgetKind::Component;
    /// "ui://<package>/<item>" for an item; else empty.
    std::string url;
    /// The item that it uses and adds to, or none.
    const Blueprint* base = nullptr;
    std::vector<ControllerPlan> controllers;
    std::vector<Blueprint> children;
    std::vector<BuildStep> steps;
    std::vector<TransitionPlan> transitions;
};

/// All that a package's XML says.
struct Descriptor {
    std::string name;
    std::map<std::string, Blueprint, std::less<>> items;
    /// From the name of an image to its file.
    std::map<std::string, std::string, std::less<>> images;
};

/// An Error that names the line when the XML is not as docs/ui.md describes it.
Descriptor ReadDescriptor(std::string_view xml);

}  // namespace marchland::ui
