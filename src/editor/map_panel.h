#pragma once

#include "editor/editor_package.h"
#include "platform/ui/label.h"

namespace marchland::editor {

/// Names the open map and its size.
class MapPanel final : public Panel {
public:
    /// Shows the current map, and makes its size the limit of the layers.
    void UpdateInfo();

    Handle<ui::Label> nameTxt;
    Handle<ui::Label> sizeTxt;

private:
    void OnBuilt() override;
};

}  // namespace marchland::editor
