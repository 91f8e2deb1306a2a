/*
 * Reads an XML descriptor into a Descriptor whose items are blueprints: trees of kinds, build
 * steps and plans for controllers and transitions. A first pass over the children of the root
 * records every name, and a second reads the items, so an item can refer to things declared below
 * it. Items that others use are read on demand, once each, with their size remembered to bound
 * nesting and widget count. Controllers in scope are kept as a stack in the vocabulary during the
 * descent. Failures get the line and tag of the innermost element around them.
 */
#include "platform/ui/blueprint.h"

#include <algorithm>
#include <set>

#include <pugixml.hpp>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/within.h"
#include "platform/ui/attributes.h"
#include "platform/ui/packages.h"

namespace marchland::ui {
namespace {

using Node = pugi::xml_node;

constexpr int MAX_NESTING = 48;
/// Items that use each other twice over would otherwise grow beyond any memory.
constexpr std::size_t MAX_WIDGETS_IN_ITEM = 20000;
constexpr int MAX_PAGES = 1000;

bool Is(Node node, std::string_view tag) { return tag == node.name(); }

/// A failure whose text already says where it is.
class PlacedError final : public Error {
public:
    using Error::Error;
};

// Good for one Read, which moves the descriptor out. The vocabulary points at the member
// _descriptor, so a reader has to stay where it was made.
class DescriptorReader {
public:
    explicit DescriptorReader(std::string_view xml) : _xml(xml) { _vocabulary.descriptor = &_descriptor; }

    Descriptor Read() {
        // Naming the encoding keeps pugixml from converting the text, so its offsets count bytes
        // of _xml and LineAt can use them.
        const pugi::xml_parse_result parsed =
            _document.load_buffer(_xml.data(), _xml.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) Fail("line {}: {}", LineAt(parsed.offset), parsed.description());
        const Node root = _document.document_element();
        At(root, [&] {
            if (!Is(root, "package")) Fail("a descriptor begins with <package>");
            AllowOnly(root, {"name"});
            _descriptor.name = Required(root, "name");
        });
        // All declarations come before any item, because attributes are checked against the
        // colours, styles, textures and item names.
        for (const Node node : root.children()) At(node, [&] { Declare(node); });
        for (const auto& item : _itemNodes) ReadItem(item.first, 0);
        return std::move(_descriptor);
    }

private:
    /// How much building an element takes.
    struct Bulk {
        // Both counts start at 1 for the element itself.
        std::size_t widgets = 1;
        int nesting = 1;
    };

    std::size_t LineAt(std::ptrdiff_t offset) const { return std::ranges::count(_xml.substr(0, offset), '\n') + 1; }

    /// Runs `read`, putting the node's place before the text of its failure.
    template <class Read>
    void At(Node node, Read read) const {
        try {
            if (node.type() != pugi::node_element) Fail("text belongs in an attribute");
            read();
        } catch (const PlacedError&) {
            // Already placed by an inner call, so it passes unchanged; otherwise each element
            // around it would add its own line. This handler has to stand before the one for the
            // base class.
            throw;
        } catch (const Error& error) {
            throw PlacedError(fmt::format("line {}: <{}>: {}", LineAt(node.offset_debug()), node.name(), error.what()));
        }
    }

    static std::string Required(Node node, const char* attribute) {
        // pugixml gives an empty value for an absent attribute, so a missing and an empty one fail
        // alike.
        std::string value = node.attribute(attribute).value();
        if (value.empty()) Fail("the attribute \"{}\" is missing", attribute);
        return value;
    }

    static void AllowOnly(Node node, std::initializer_list<std::string_view> names) {
        // Called only for its failure; the index is dropped.
        for (const pugi::xml_attribute attribute : node.attributes()) ReadChoice(attribute.name(), names);
    }

    void Declare(Node node) {
        const std::string name = Required(node, "name");
        bool isNew = true;
        // Colours, textures, styles and items have separate maps, so a name must be new only
        // within its own sort.
        if (Is(node, "color")) {
            AllowOnly(node, {"name", "value"});
            isNew = _vocabulary.colors.emplace(name, ReadColor(Required(node, "value"), _vocabulary)).second;
        } else if (Is(node, "texture")) {
            AllowOnly(node, {"name", "file"});
            isNew = _descriptor.images.emplace(name, Required(node, "file")).second;
        } else if (Is(node, "style")) {
            // Only the node is kept: which attributes a style may have depends on the kind of the
            // widget that uses it, so they are read at each use.
            isNew = _styles.emplace(name, node).second;
        } else {
            // Any other tag counts as an item; ReadElement rejects a wrong one later. The entry
            // made here is what lets others refer to the item before it is read.
            isNew = _itemNodes.emplace(name, node).second;
            _descriptor.items[name].url = fmt::format("{}{}/{}", Packages::SCHEME, _descriptor.name, name);
        }
        if (!isNew) Fail("the name \"{}\" is taken", name);
    }

    Bulk ReadItem(const std::string& name, int depth) {
        // Has to come before the test for begun items, since finished ones stay in that set too.
        if (const auto read = _itemBulks.find(name); read != _itemBulks.end()) return read->second;
        const auto node = _itemNodes.find(name);
        if (node == _itemNodes.end()) Fail("there is no item \"{}\"", name);
        // Begun but without a bulk means still being read further up the call stack: if "a" uses
        // "b" and "b" uses "a", the second visit to "a" fails here.
        if (!_begunItems.insert(name).second) Fail("the item \"{}\" would hold itself", name);
        // An item is read once for all its users, so it must not see the controllers around any
        // one of them. Its own indices start from 0.
        auto outerControllers = std::exchange(_vocabulary.controllers, {});
        Bulk bulk;
        At(node->second, [&] { bulk = ReadElement(node->second, _descriptor.items.at(name), depth); });
        _vocabulary.controllers = std::move(outerControllers);
        return _itemBulks[name] = bulk;
    }

    Bulk ReadElement(Node node, Blueprint& blueprint, int depth) {
        if (depth > MAX_NESTING) Fail("elements are nested more than {} deep", MAX_NESTING);
        Bulk bulk;
        if (Is(node, "use")) {
            const std::string item = Required(node, "item");
            // The item is read first because its kind decides which attributes this element takes.
            // The element adds a level of nesting but no widget.
            bulk = ReadItem(item, depth + 1);
            ++bulk.nesting;
            // The pointer has to stay valid when Read moves the descriptor out. No item is added
            // after the first pass.
            blueprint.base = &_descriptor.items.at(item);
            blueprint.kind = blueprint.base->kind;
        } else {
            blueprint.kind =
                static_cast<WidgetKind>(ReadChoice(node.name(), {"component", "button", "comboBox", "list", "graph",
                                                                 "label", "input", "image", "loader"}));
        }
        // Comes before the content, whose controllers are not yet in scope, so "pages" on an
        // element can name only a controller around it, not its own.
        ReadAttributes(node, blueprint);
        if (node.first_child()) ReadContent(node, blueprint, bulk, depth);
        // The check of `depth` bounds the recursion, but an item read earlier is not walked again.
        // One of nesting 30, used below 20 elements, counts 30 + 1 + 20 = 51 and fails here.
        if (bulk.nesting > MAX_NESTING) Fail("elements are nested more than {} deep", MAX_NESTING);
        // If each item holds two uses of the one before, the counts go 1, 3, 7 and so on; the
        // fifteenth reaches 32767 and fails.
        if (bulk.widgets > MAX_WIDGETS_IN_ITEM) Fail("it holds more than {} widgets", MAX_WIDGETS_IN_ITEM);
        return bulk;
    }

    // Steps of styles go in first, in the order listed, and the element's own last, so running
    // them from front to back leaves the element's own value standing.
    void ReadAttributes(Node node, Blueprint& blueprint) const {
        for (const std::string_view name : Split(node.attribute("style").value(), ' ')) {
            // A missing attribute or doubled spaces give empty names.
            if (name.empty()) continue;
            const auto style = _styles.find(name);
            if (style == _styles.end()) Fail("there is no style \"{}\"", name);
            // "name" here is the style's own and must not rename the widget. A failure in a style
            // is placed at the element that uses it.
            AddSteps(style->second, blueprint, {"name"});
        }
        AddSteps(node, blueprint, {"style", Is(node, "use") ? "item" : ""});
    }

    void AddSteps(Node node, Blueprint& blueprint, std::initializer_list<std::string_view> passedOver) const {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (std::ranges::find(passedOver, name) != passedOver.end()) continue;
            Within(name, [&] {
                blueprint.steps.push_back(ReadAttribute(blueprint.kind, name, attribute.value(), _vocabulary));
            });
        }
    }

    void ReadContent(Node node, Blueprint& blueprint, Bulk& bulk, int depth) {
        if (!HoldsChildren(blueprint.kind)) Fail("this kind of widget holds nothing");
        // Controllers are read ahead of the other children, so it does not matter where among them
        // they are written.
        for (const Node child : node.children("controller")) {
            At(child, [&] { blueprint.controllers.push_back(ReadController(child)); });
        }
        auto& inScope = _vocabulary.controllers;
        // Appended behind the outer ones, so the position in this list is the index that steps use
        // on the build site.
        inScope.insert(inScope.end(), blueprint.controllers.begin(), blueprint.controllers.end());
        for (const Node child : node.children()) {
            if (Is(child, "controller") || Is(child, "transition")) continue;
            At(child, [&] {
                const Bulk added = ReadElement(child, blueprint.children.emplace_back(), depth + 1);
                // Widgets add up, while nesting follows the deepest child. Children of {1, 1} and
                // {3, 2} take the bulk from {1, 1} to {2, 2} and then {5, 3}.
                bulk = {bulk.widgets + added.widgets, std::max(bulk.nesting, added.nesting + 1)};
            });
        }
        // Drops just the controllers added above, so that siblings of this element do not see
        // them.
        inScope.resize(inScope.size() - blueprint.controllers.size());
        for (const Node child : node.children("transition")) {
            At(child, [&] { blueprint.transitions.push_back(ReadTransition(child)); });
        }
    }

    static Blueprint::ControllerPlan ReadController(Node node) {
        AllowOnly(node, {"name", "pages", "page"});
        const int pageCount = ReadWholeNumber(Required(node, "pages"), 1, MAX_PAGES);
        // The first page is 0 unless "page" says otherwise, and has to exist: pages="3" allows 0
        // to 2.
        return {Required(node, "name"), pageCount,
                ReadWholeNumber(node.attribute("page").as_string("0"), 0, pageCount - 1)};
    }

    Blueprint::TransitionPlan ReadTransition(Node node) const {
        AllowOnly(node, {"name"});
        Blueprint::TransitionPlan plan{Required(node, "name")};
        for (const Node child : node.children()) At(child, [&] { plan.tracks.push_back(ReadTrack(child)); });
        return plan;
    }

    Transition::Track ReadTrack(Node node) const {
        AllowOnly(node, {"target"});
        Transition::Track track{node.attribute("target").value(),
                                static_cast<Transition::Property>(ReadChoice(node.name(), {"move", "resize", "fade"}))};
        for (const Node child : node.children()) At(child, [&] { track.keys.push_back(ReadKey(child)); });
        if (track.keys.empty()) Fail("it has no <key>");
        // Keys may be written in any order. Those with equal times keep the order in which they
        // were written.
        std::ranges::stable_sort(track.keys, {}, &Transition::Key::time);
        return track;
    }

    static Transition::Key ReadKey(Node node) {
        ReadChoice(node.name(), {"key"});
        AllowOnly(node, {"time", "value", "ease", "label"});
        // Paired by position with the words below, so the two lists have to change together.
        // "out", the default, has index 2 and gives OutQuad.
        constexpr std::array EASES{Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack};
        const int ease = ReadChoice(node.attribute("ease").as_string("out"), {"linear", "in", "out", "inOut", "back"});
        return {ReadNumber(Required(node, "time")), ReadPair(Required(node, "value")), EASES.at(ease),
                node.attribute("label").value()};
    }

    std::string_view _xml;
    // Owns the nodes that _styles and _itemNodes refer to; a Node is only a handle.
    pugi::xml_document _document;
    Descriptor _descriptor;
    Vocabulary _vocabulary;
    std::map<std::string, Node, std::less<>> _styles;
    std::map<std::string, Node> _itemNodes;
    // Names are added when reading starts and never removed; _itemBulks gets them when it ends.
    // The difference is the items in progress.
    std::set<std::string> _begunItems;
    std::map<std::string, Bulk> _itemBulks;
};

}  // namespace

Descriptor ReadDescriptor(std::string_view xml) { return DescriptorReader(xml).Read(); }

}  // namespace marchland::ui
