#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <curl/curl.h>

#include "platform/net/http_head.h"
#include "platform/net/http_request.h"

namespace marchland {

class BodyReceiver;

/// The inside of an HttpTransfer: one request as libcurl sees it. Only this folder includes it.
class HttpExchange {
public:
    HttpExchange(HttpRequest request, BodyReceiver* receiver) : _request(std::move(request)), _receiver(receiver) {}

    const std::string& Url() const { return _request.url; }

    /// Makes the library's handle, ready to be run.
    CURL* Open();
    /// Hands the receiver what has been gathered for it, if it can take it.
    void Flush();
    /// Lets a transfer that its receiver paused go on once the receiver can take a chunk again.
    void ResumeIfReady();
    bool IsPaused() const { return _paused; }
    /// Ends the exchange with the library's verdict, and frees the handle.
    void Close(CURLcode result);

    /// The head of a successful answer has arrived.
    bool IsAnswered() const { return _answered; }
    bool IsDone() const { return _done; }
    const std::string& Failure() const { return _failure; }
    const HttpHead& Head() const { return _head; }
    std::string& Body() { return _body; }

private:
    template <class T>
    void Set(CURLoption option, T value);
    void SetRoute();
    void SetHeaders();
    void SetUpload();

    /// Runs a step unless one has failed, and keeps its failure: nothing may be thrown through the library.
    template <class F>
    bool Attempt(F step);
    template <void (HttpExchange::*Take)(std::string_view)>
    static std::size_t Receive(char* bytes, std::size_t size, std::size_t count, void* exchange);
    static std::size_t ReadUpload(char* bytes, std::size_t size, std::size_t count, void* exchange);
    static int RewindUpload(void* exchange, curl_off_t offset, int origin);

    void TakeHeaderLine(std::string_view line);
    void TakeBody(std::string_view bytes);
    void DeliverChunk();

    HttpRequest _request;
    BodyReceiver* _receiver;
    std::size_t _uploaded = 0;
    /// How much of the receiver's buffer is filled.
    std::size_t _gathered = 0;

    HttpHead _head;
    std::string _body;
    std::string _failure;
    bool _answered = false;
    bool _done = false;
    /// The library holds what it has not handed over, until it is resumed.
    bool _paused = false;

    std::array<char, CURL_ERROR_SIZE> _libraryError{};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> _handle{nullptr, curl_easy_cleanup};
};

}  // namespace marchland
