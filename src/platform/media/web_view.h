#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace marchland {

/// The part of a web view that a game talks to: it is open or closed, and asks before it closes. It shows no page.
class WebView final : public Component {
public:
    /// Answers whether the view may close.
    using CloseHandler = std::function<bool()>;

    static void Describe(TypeTable<WebView>& type);

    bool IsOpen() const { return _open; }
    void Open() { _open = true; }
    /// Asks every handler in the order they came. The last answer holds; with no handler the view closes.
    /// Returns whether it is closed.
    bool RequestClose();

    void AddCloseHandler(CloseHandler handler) { _closeHandlers.push_back(std::move(handler)); }

private:
    std::vector<CloseHandler> _closeHandlers;
    bool _open = true;
};

}  // namespace marchland
