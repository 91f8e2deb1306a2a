/*
 * Runs the exchanges on one libcurl multi handle. Add queues an exchange under its server's
 * origin, StartWaiting opens queued ones up to the limit, Step moves data and collects those that
 * ended, and Finish closes one and starts the next in line. An exchange in _running has its handle
 * in _multi, and Finish takes it out of both. Exchanges are held by plain pointer, so they must
 * outlive their transfer or be removed first.
 */
#include "platform/net/http_client.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/net/http_exchange.h"
#include "platform/net/url.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

using namespace std::chrono_literals;
using RealClock = std::chrono::steady_clock;

/// What a frame gives to data that is already there, so that downloads go on in a game with no time to spare.
constexpr auto TIME_IN_A_FRAME = 4ms;
constexpr long MAX_IDLE_CONNECTIONS = 2L * HttpClient::MAX_TRANSFERS_PER_SERVER;
/// A paused transfer waits on its receiver, not on a socket, so it is looked at this often.
constexpr auto PAUSED_CHECK = 1ms;

std::string OriginOf(const HttpExchange& exchange) { return std::string(marchland::OriginOf(exchange.Url())); }

}  // namespace

HttpClient::HttpClient() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) _multi.reset(curl_multi_init());
    if (!_multi) Fail("the HTTP client could not be started");
    curl_multi_setopt(_multi.get(), CURLMOPT_MAXCONNECTS, MAX_IDLE_CONNECTIONS);

    Engine& engine = Engine::Current();
    _eachFrame = engine.At(FramePhase::Loads).Subscribe([this] { MoveReadyData(); });
    engine.whileWaiting = [](Engine::RealTime until) { Service<HttpClient>().MoveData(until - RealClock::now()); };
}

HttpClient::~HttpClient() {
    // Finish starts waiting exchanges, so the queues must be empty before the running ones are
    // ended. The handles then leave _multi before it goes, and it goes before the library is shut
    // down.
    for (auto& [origin, server] : _servers) server.waiting.clear();
    while (!_running.empty()) Finish(_running.back(), CURLE_ABORTED_BY_CALLBACK);
    _multi.reset();
    curl_global_cleanup();
}

void HttpClient::Add(HttpExchange& exchange) {
    const std::string origin = OriginOf(exchange);
    _servers[origin].waiting.push_back(&exchange);
    StartWaiting(origin);
}

void HttpClient::Remove(HttpExchange& exchange) {
    if (exchange.IsDone()) return;
    if (const auto running = std::ranges::find(_running, &exchange, &Running::exchange); running != _running.end()) {
        Finish(*running, CURLE_ABORTED_BY_CALLBACK);
    } else {
        std::erase(_servers[OriginOf(exchange)].waiting, &exchange);
    }
}

void HttpClient::MoveData(RealClock::duration time) {
    const auto until = RealClock::now() + time;
    while (!_running.empty()) {
        // A rest of less than a millisecond counts as none, since the poll takes whole
        // milliseconds and 0 would make the loop spin.
        const auto left = std::chrono::floor<std::chrono::milliseconds>(until - RealClock::now());
        if (left <= 0ms) return;
        AwaitSockets(ResumePaused() ? std::min(left, std::chrono::milliseconds(PAUSED_CHECK)) : left);
        Step();
    }
}

void HttpClient::MoveReadyData() {
    if (_running.empty()) return;
    const auto until = RealClock::now() + TIME_IN_A_FRAME;
    // Goes round once in any case, so that data moves even in a late frame, and again while
    // sockets are ready and the 4 ms last.
    do {
        ResumePaused();
        Step();
    } while (RealClock::now() < until && AwaitSockets(0ms));
    // Once a frame a chunk goes out however short it is, so that a slow download shows its progress.
    for (const Running& running : std::vector(_running)) {
        running.exchange->Flush();
        if (!running.exchange->Failure().empty()) Finish(running, CURLE_WRITE_ERROR);
    }
}

bool HttpClient::ResumePaused() {
    bool anyPaused = false;
    bool anyFailed = false;
    for (const Running& running : _running) {
        running.exchange->ResumeIfReady();
        const bool failed = !running.exchange->Failure().empty();
        // libcurl hands no data to a paused transfer, so its failure would go unnoticed there and
        // is picked up here.
        anyFailed = anyFailed || (failed && running.exchange->IsPaused());
        anyPaused = anyPaused || (!failed && running.exchange->IsPaused());
    }
    if (anyFailed) {
        // Goes over a copy, because Finish erases from _running and may add a newly started
        // exchange to it.
        for (const Running& running : std::vector(_running)) {
            if (running.exchange->IsPaused() && !running.exchange->Failure().empty()) {
                Finish(running, CURLE_WRITE_ERROR);
            }
        }
    }
    return anyPaused;
}

void HttpClient::Step() {
    int count = 0;
    curl_multi_perform(_multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Both values are read out before Finish runs, as removing the handle makes the message
        // invalid.
        Finish(*std::ranges::find(_running, message->easy_handle, &Running::handle), message->data.result);
    }
}

bool HttpClient::AwaitSockets(std::chrono::milliseconds time) {
    int ready = 0;
    curl_multi_poll(_multi.get(), nullptr, 0, static_cast<int>(time.count()), &ready);
    return ready > 0;
}

void HttpClient::StartWaiting(const std::string& origin) {
    Server& server = _servers[origin];
    while (server.running < MAX_TRANSFERS_PER_SERVER && !server.waiting.empty()) {
        HttpExchange& exchange = *server.waiting.front();
        server.waiting.pop_front();
        CURL* handle = exchange.Open();
        // Of 20 requests to a server, 16 start and 4 wait. One that cannot be added takes no
        // place, and the loop goes on with the next.
        if (curl_multi_add_handle(_multi.get(), handle) == CURLM_OK) {
            _running.push_back({&exchange, handle});
            ++server.running;
        } else {
            exchange.Close(CURLE_FAILED_INIT);
        }
    }
    // With nothing running the loop ended on an empty queue, so no exchange is lost with the
    // entry.
    if (server.running == 0) _servers.erase(origin);
}

// Taken by value, since callers pass elements of _running, which the first step erases.
void HttpClient::Finish(Running running, CURLcode result) {
    std::erase_if(_running, [&](const Running& other) { return other.handle == running.handle; });
    curl_multi_remove_handle(_multi.get(), running.handle);
    running.exchange->Close(result);

    const std::string origin = OriginOf(*running.exchange);
    --_servers[origin].running;
    StartWaiting(origin);
}

}  // namespace marchland
