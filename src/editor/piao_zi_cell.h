#pragma once

#include "editor/editor_package.h"
#include "platform/ui/label.h"

namespace marchland::editor {

/// A toast: a message that rises above the middle of the screen, stays for a moment and destroys itself.
class PiaoZiCell final : public Panel {
public:
    void ShowKey(std::string_view word);

    Handle<ui::Label> title;
    Handle<ui::Transition> eff;
    /// Ends it, once the transition has played.
    Handle<ui::Timer> tc;

private:
    void OnBuilt() override;
    void Teardown() override;
};

}  // namespace marchland::editor
