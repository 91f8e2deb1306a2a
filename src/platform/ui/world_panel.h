#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/container.h"

namespace marchland::ui {

/// Shows a package's item in the scene, on its object's layer: a UI pixel is one local unit, the item's pivot lies at
/// the object's origin, and UI y runs down the local y axis. Panels are drawn together, not one by one.
class WorldPanel final : public Component {
public:
    static void Describe(TypeTable<WorldPanel>& type);

    /// Made on first use, or when the component starts, and destroyed with the component.
    Container& Content();

    std::string package;
    std::string item;
    /// Whether touches cast through the stage's hit-test camera can land on it.
    bool touchable = true;
};

}  // namespace marchland::ui
