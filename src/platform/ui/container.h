#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/controller.h"
#include "platform/ui/transition.h"
#include "platform/ui/widget.h"

namespace marchland::ui {

/// How a container lines up the children that are shown. Across the line they keep their own positions.
struct Flow {
    enum class Direction : std::uint8_t { None, Row, Column };

    Direction direction = Direction::None;
    /// Whether the container takes the length of the line.
    bool fits = false;
    float gap = 0;
    /// Before the first child and after the last.
    float padding = 0;
};

/// A widget with children, the later drawn over the earlier: a package's "component". Destroying it destroys them.
/// Touches pass through its empty places unless it has a box.
class Container : public Widget {
public:
    /// Puts the child last, taking it from its parent. An Error when that would make a circle or nest absurdly deep,
    /// and for the stage's root and a panel's content, which have their places.
    void AddChild(Widget& child);
    const std::vector<Handle<Widget>>& Children() const { return _children; }
    void DestroyChildren();
    /// The first child of that name; failing that the first such descendant; else none.
    Widget* FindChild(std::string_view name) const;

    /// These three throw an Error that names what is missing or of another kind.
    template <class T = Widget>
    T& Child(std::string_view name) const {
        Widget* child = FindChild(name);
        T* wanted = dynamic_cast<T*>(child);
        if (!wanted) FailWithoutChild(name, child, typeid(T));
        return *wanted;
    }
    Controller& GetController(std::string_view name) const;
    Transition& GetTransition(std::string_view name) const;

    Controller& AddController(std::string name, int pageCount);
    Transition& AddTransition(std::string name, std::vector<Transition::Track> tracks);

    const Flow& GetFlow() const { return _flow; }
    void SetFlow(const Flow& flow);
    /// Whether the children are cut off at its edges.
    void SetClips(bool clips);

    Vector2 Reach() const override;

protected:
    void OnResized() override;
    Vector2 SizeToTake(Vector2 offered) const override;
    void PaintContent(Canvas& canvas, const Brush& brush) const override;
    Widget* HitLocal(Vector2 point) override;
    void Teardown() override;

    /// Lines the children up anew.
    virtual void Arrange();
    /// Puts the children in line, `shift` earlier than they belong, and returns the line's length.
    float LineUp(float shift);

private:
    friend class Widget;

    void RemoveChild(Widget& child);
    void RequireRoomFor(const Widget& child) const;
    static void PlaceDisplayObjects(Widget& widget);
    [[noreturn]] void FailWithoutChild(std::string_view childName, const Widget* found,
                                       const std::type_info& wanted) const;

    std::vector<Handle<Widget>> _children;
    /// Its controllers and transitions.
    std::vector<Handle<Object>> _parts;
    Flow _flow;
    bool _clips = false;
    bool _fitting = false;
};

}  // namespace marchland::ui
