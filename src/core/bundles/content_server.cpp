/*
 * Makes one HTTP transfer per call and writes `body` only after success, so it must outlive the
 * wait.
 */
#include "core/bundles/content_server.h"

#include "platform/base/service.h"
#include "platform/net/http_transfer.h"

namespace marchland {

Routine ContentServer::Fetch(std::string url, std::optional<std::string>* body) {
    HttpTransfer transfer({.url = std::move(url), .timeout = Service<ContentServer>().timeout});
    co_await transfer.UntilDone();
    if (!transfer.HasFailed()) *body = transfer.TakeBytes();
}

}  // namespace marchland
