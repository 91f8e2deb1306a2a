#include "platform/net/http_exchange.h"

#include <cstdlib>
#include <utility>

#include "platform/base/error.h"
#include "platform/net/body_receiver.h"
#include "platform/net/url.h"

namespace marchland {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 32;
/// The library makes up to a hundred reads before it returns, so larger ones would let a fast server hold up a frame.
constexpr long RECEIVE_SIZE = 32L * 1024;
/// An answer that never ends must fail before the device runs out of memory.
constexpr std::size_t MAX_BODY_IN_MEMORY = std::size_t{512} << 20;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The user's own list, and the loopback addresses: a proxy would take those for its own machine's.
std::string HostsWithoutProxy() {
    std::string hosts = EnvironmentValue("no_proxy");
    if (hosts.empty()) hosts = EnvironmentValue("NO_PROXY");
    return hosts == "*" ? hosts : "localhost,127.0.0.0/8,::1," + hosts;
}

}  // namespace

template <class T>
void HttpExchange::Set(CURLoption option, T value) {
    curl_easy_setopt(_handle.get(), option, value);
}

template <class F>
bool HttpExchange::Attempt(F step) {
    try {
        if (_failure.empty()) step();
    } catch (const std::exception& failure) {
        _failure = failure.what();
    }
    return _failure.empty();
}

template <void (HttpExchange::*Take)(std::string_view)>
std::size_t HttpExchange::Receive(char* bytes, std::size_t size, std::size_t count, void* exchange) {
    auto& self = *static_cast<HttpExchange*>(exchange);
    const std::string_view received(bytes, size * count);
    if (!self.Attempt([&] { (self.*Take)(received); })) return CURL_WRITEFUNC_ERROR;
    return self._paused ? CURL_WRITEFUNC_PAUSE : received.size();
}

CURL* HttpExchange::Open() {
    _handle.reset(curl_easy_init());
    Set(CURLOPT_ERRORBUFFER, _libraryError.data());
    Set(CURLOPT_NOSIGNAL, 1L);
    // Or abandoning a request would hold up the frame until its name look-up ends.
    Set(CURLOPT_QUICK_EXIT, 1L);
    // A connection that died without a word is found out even by a request with no time limit.
    Set(CURLOPT_TCP_KEEPALIVE, 1L);
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(_request.timeout.count()));
    Set(CURLOPT_BUFFERSIZE, RECEIVE_SIZE);
    Set(CURLOPT_HEADERFUNCTION, &Receive<&HttpExchange::TakeHeaderLine>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Receive<&HttpExchange::TakeBody>);
    Set(CURLOPT_WRITEDATA, this);
    SetRoute();
    SetHeaders();
    SetUpload();
    return _handle.get();
}

void HttpExchange::SetRoute() {
    Set(CURLOPT_URL, EscapeUrl(_request.url).c_str());
    Set(CURLOPT_PROTOCOLS_STR, PROTOCOLS);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // With a folder of authorities beside the file, the library would parse the file anew for every connection.
    Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    if (const std::string file = EnvironmentValue("SSL_CERT_FILE"); !file.empty()) Set(CURLOPT_CAINFO, file.c_str());
}

void HttpExchange::SetHeaders() {
    // Asking leave to send a body costs a second with the servers that never give it.
    _headers.reset(curl_slist_append(nullptr, "Expect:"));
    for (const std::string& header : _request.headers) curl_slist_append(_headers.get(), header.c_str());
    Set(CURLOPT_HTTPHEADER, _headers.get());
    Set(CURLOPT_USERAGENT, "Marchland");
}

void HttpExchange::SetUpload() {
    const auto size = static_cast<curl_off_t>(_request.body.size());
    if (_request.method == HttpMethod::Post) {
        Set(CURLOPT_POSTFIELDSIZE_LARGE, size);
        Set(CURLOPT_POSTFIELDS, _request.body.data());
    } else if (_request.method == HttpMethod::Put) {
        Set(CURLOPT_UPLOAD, 1L);
        Set(CURLOPT_INFILESIZE_LARGE, size);
        Set(CURLOPT_READFUNCTION, &ReadUpload);
        Set(CURLOPT_READDATA, this);
        Set(CURLOPT_SEEKFUNCTION, &RewindUpload);
        Set(CURLOPT_SEEKDATA, this);
    }
}

std::size_t HttpExchange::ReadUpload(char* bytes, std::size_t size, std::size_t count, void* exchange) {
    auto& self = *static_cast<HttpExchange*>(exchange);
    const std::size_t copied = self._request.body.copy(bytes, size * count, self._uploaded);
    self._uploaded += copied;
    return copied;
}

/// After a redirect the body is sent again.
int HttpExchange::RewindUpload(void* exchange, curl_off_t offset, int origin) {
    if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    static_cast<HttpExchange*>(exchange)->_uploaded = 0;
    return CURL_SEEKFUNC_OK;
}

void HttpExchange::TakeHeaderLine(std::string_view line) {
    // Lines after the head are the trailer of a chunked body.
    if (_answered) return;
    _head.ReadLine(line);
    const bool headEnds = line.starts_with('\r') || line.starts_with('\n');
    if (!headEnds || _head.IsInterim()) return;
    if (!_head.IsSuccess()) Fail("{}", _head.statusLine);
    _answered = true;
    if (!_receiver) return;
    _receiver->ReceiveHead(_head);
    if (_head.contentLength) _receiver->ReceiveContentLength(*_head.contentLength);
}

void HttpExchange::TakeBody(std::string_view bytes) {
    if (!_answered) Fail("the server's answer has no valid head");
    if (!_receiver) {
        if (_body.size() + bytes.size() > MAX_BODY_IN_MEMORY) Fail("the answer is too long to be kept in memory");
        _body += bytes;
        return;
    }
    // Pausing must come before anything is taken: the library hands the same bytes over again when it resumes.
    const std::size_t fills = (_gathered + bytes.size()) / std::max<std::size_t>(_receiver->Buffer().size(), 1);
    if (fills > 0 && !_receiver->CanTakeChunks(fills)) {
        _paused = true;
        return;
    }
    while (!bytes.empty()) {
        const std::span<char> buffer = _receiver->Buffer();
        if (_gathered >= buffer.size()) Fail("the receiver of \"{}\" has no room for the answer", _request.url);
        const std::size_t copied = bytes.copy(buffer.data() + _gathered, buffer.size() - _gathered);
        bytes.remove_prefix(copied);
        _gathered += copied;
        if (_gathered == buffer.size()) DeliverChunk();
    }
}

void HttpExchange::DeliverChunk() {
    if (_gathered == 0) return;
    const std::string_view chunk(_receiver->Buffer().data(), std::exchange(_gathered, 0));
    if (!_receiver->ReceiveData(chunk)) Fail("the transfer was aborted");
}

void HttpExchange::Flush() {
    Attempt([&] {
        if (_gathered > 0 && _receiver->CanTakeChunks(1)) DeliverChunk();
    });
}

void HttpExchange::ResumeIfReady() {
    if (!_paused) return;
    bool ready = false;
    // A failed receiver stays paused, and its failure ends the exchange.
    if (!Attempt([&] { ready = _receiver->CanTakeChunks(1); }) || !ready) return;
    _paused = false;
    // The library may hand the held bytes over from inside this call, and pause again.
    curl_easy_pause(_handle.get(), CURLPAUSE_CONT);
}

void HttpExchange::Close(CURLcode result) {
    _handle.reset();
    Attempt([&] {
        // What came before a cut is good, and worth keeping.
        DeliverChunk();
        if (result != CURLE_OK) Fail("{}", _libraryError[0] ? _libraryError.data() : curl_easy_strerror(result));
        if (!_answered) Fail("the connection was closed before the server's answer was complete");
        if (_receiver) _receiver->CompleteContent();
    });
    _done = true;
}

}  // namespace marchland
