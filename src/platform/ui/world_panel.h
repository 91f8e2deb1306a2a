#pragma once

#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/container.h"

namespace marchland::ui {

/// Shows a package's item in the scene, on its object's layer: a UI pixel is one local unit, the item's pivot lies at
/// the object's origin, and UI y runs down the local y axis. Panels are drawn together, not one by one: from back to
/// front, and those in one plane in the order they were made.
class WorldPanel final : public Component {
public:
    static void Describe(TypeTable<WorldPanel>& type);

    /// Made on first use, or when the component starts, and destroyed with the component. Without an `item` it is an
    /// empty container.
    Container& Content();

    /// Whether touches cast through the stage's hit-test camera can land on it. One that is not costs them nothing.
    bool IsTouchable() const { return _touchable; }
    void SetTouchable(bool touchable);

    /// Where a ray meets the panel's plane.
    struct Crossing {
        /// In UI pixels from the object's origin.
        Vector2 point;
        float distance = 0;
    };
    std::optional<Crossing> Cross(const Ray& ray) const;
    /// Between UI pixels from the object's origin and the screen, through the stage's hit-test camera. Without such a
    /// camera these are an Error, and a global point that misses the plane gives the origin.
    Vector2 PanelToGlobal(Vector2 point) const;
    Vector2 GlobalToPanel(Vector2 point) const;

    std::string package;
    std::string item;

private:
    friend class Widget;
    friend class WorldPanels;

    void OnCreate() override;
    void OnEnable() override { UpdateListing(); }
    void OnStart() override;
    void OnDisable() override { UpdateListing(); }
    void Teardown() override;
    void UpdateListing();
    /// When the content is being destroyed.
    void ForgetContent();

    Handle<Container> _content;
    /// Its place among the WorldPanels, from its creation on.
    std::optional<std::size_t> _slot;
    bool _touchable = true;
};

}  // namespace marchland::ui
