#pragma once

#include <memory>
#include <string>

#include "platform/net/http_request.h"
#include "platform/scene/routine.h"

namespace marchland {

class BodyReceiver;
class HttpExchange;

/// One request on its way, and then its answer. Dropping it abandons the request. Main thread only.
///
/// It fails when the server cannot be reached or trusted, answers with an error status, or sends less than it
/// announced. Redirects are followed, to http and https only.
class HttpTransfer {
public:
    /// The body goes to `receiver`, which must outlive the transfer; without one it is kept in memory.
    explicit HttpTransfer(HttpRequest request, BodyReceiver* receiver = nullptr);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    /// Also after a failure.
    bool IsDone() const;
    /// `co_await transfer.UntilDone()` goes on in a later frame, once IsDone().
    Routine UntilDone() const;
    /// Holds up the frame until the server has begun a successful answer; false when the request fails first.
    bool BlockUntilAnswered();

    bool HasFailed() const { return !Failure().empty(); }
    /// What went wrong, such as "HTTP/1.1 404 Not Found"; empty when nothing did.
    const std::string& Failure() const;

    /// The body as it came. It can be taken once.
    std::string TakeBytes();
    /// The body as UTF-8, read in the character set that the answer declares.
    std::string Text() const;

private:
    std::unique_ptr<HttpExchange> _exchange;
};

}  // namespace marchland
