#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace marchland {

struct HttpHead;

/// Takes the body of a successful answer chunk by chunk; it never sees an error answer or a redirect. An Error that it
/// throws ends the transfer, and is its failure.
///
/// It is called on the main thread, between frames too and from inside the HTTP client, so it must not start or drop
/// transfers, nor run scripts.
class BodyReceiver {
public:
    virtual ~BodyReceiver() = default;

    /// Where the chunks are gathered, and so how long one can be. It is asked again after each chunk, so a receiver
    /// may hand a full buffer on and gather the next chunk in another.
    virtual std::span<char> Buffer() = 0;
    /// False while the receiver could not take that many chunks now, and have a buffer for the next one after them.
    /// The transfer then pauses, without losing anything, and goes on once this is true again.
    virtual bool CanTakeChunks(std::size_t /*count*/) { return true; }

    /// Comes first.
    virtual void ReceiveHead(const HttpHead& head) = 0;
    /// False ends the transfer as a failure.
    virtual bool ReceiveData(std::string_view chunk) = 0;
    /// Comes after the head, if the server announced a length.
    virtual void ReceiveContentLength(std::int64_t contentLength) = 0;
    /// Comes last, if the body arrived whole.
    virtual void CompleteContent() = 0;
};

}  // namespace marchland
