/*
 * Keeps whether a web view is open and puts each request to close to its handlers.
 */
#include "platform/media/web_view.h"

#include "platform/scene/type_table.h"

namespace marchland {

void WebView::Describe(TypeTable<WebView>& type) { type.Name("WebView").Field<&WebView::_open>("isOpen"); }

bool WebView::RequestClose() {
    // A closed view asks no handler again.
    if (!_open) return true;
    bool mayClose = true;
    // A handler may add another.
    for (const CloseHandler& handler : std::vector(_closeHandlers)) mayClose = handler();
    // Each answer replaces the one before: true and then false leaves the view open.
    _open = !mayClose;
    return mayClose;
}

}  // namespace marchland
