/*
 * Ties one exchange to the shared HttpClient for as long as the transfer lives: the constructor
 * adds it, the client moves its data, and the destructor takes it out before it is freed.
 */
#include "platform/net/http_transfer.h"

#include "platform/base/service.h"
#include "platform/net/charset.h"
#include "platform/net/http_client.h"
#include "platform/net/http_exchange.h"

namespace marchland {

HttpTransfer::HttpTransfer(HttpRequest request, BodyReceiver* receiver)
    : _exchange(std::make_unique<HttpExchange>(std::move(request), receiver)) {
    Service<HttpClient>().Add(*_exchange);
}

HttpTransfer::~HttpTransfer() {
    if (auto* client = ExistingService<HttpClient>()) client->Remove(*_exchange);
}

bool HttpTransfer::IsDone() const { return _exchange->IsDone(); }

Routine HttpTransfer::UntilDone() const {
    // At least one frame passes, even if the transfer is already done.
    do {
        co_await NextFrame();
    } while (!IsDone());
}

bool HttpTransfer::BlockUntilAnswered() {
    using namespace std::chrono_literals;
    while (!IsDone() && !_exchange->IsAnswered()) Service<HttpClient>().MoveData(10ms);
    // True says only that the head arrived; the body may still fail.
    return _exchange->IsAnswered();
}

const std::string& HttpTransfer::Failure() const { return _exchange->Failure(); }

std::string HttpTransfer::TakeBytes() { return std::move(_exchange->Body()); }

std::string HttpTransfer::Text() const { return DecodeCharset(_exchange->Body(), _exchange->Head().charset); }

}  // namespace marchland
