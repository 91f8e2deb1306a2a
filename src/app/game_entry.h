#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace marchland {

/// Brings the framework up, hands the game to the scripts, and drives the services that work every frame. It passes
/// the host's messages, changes of focus and low memory on.
///
/// A step of the start-up that fails leaves the later ones undone. The frames go on all the same. There is only the
/// one in the start scene: the type is not registered, so neither documents nor scripts can make another.
class GameEntry final : public Component {
public:
    /// Whether the start-up ran to its end.
    bool HasStarted() const { return static_cast<bool>(_lowMemory); }

    // The host's two messages.

    /// Hands an event text to the scripts.
    static void OnSDKCallback(const std::string& event);
    /// Sets the stage's wheel value. An Error unless the text is a number.
    static void SetScrollVal(const std::string& text);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    Subscription _messages;
    Subscription _focus;
    Subscription _lowMemory;
};

}  // namespace marchland
