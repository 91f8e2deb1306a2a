#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "platform/base/event.h"

namespace marchland {

class HttpExchange;

/// Runs every HttpTransfer over one pool of connections. A service, which the first transfer brings about. Only this
/// folder includes it.
///
/// Data moves for as long as a frame waits for its turn, and for a short while in each frame's load phase.
class HttpClient {
public:
    /// Further requests to a server wait their turn. More would only share the same line, and all time out together.
    static constexpr int MAX_TRANSFERS_PER_SERVER = 16;

    HttpClient();
    ~HttpClient();

    void Add(HttpExchange& exchange);
    /// Abandons the exchange. Harmless once it is done.
    void Remove(HttpExchange& exchange);

    /// Moves data for that long, or until no transfer is left.
    void MoveData(std::chrono::steady_clock::duration time);

private:
    struct Server {
        int running = 0;
        std::deque<HttpExchange*> waiting;
    };
    struct Running {
        HttpExchange* exchange;
        CURL* handle;
    };

    void MoveReadyData();
    /// True when a transfer is still paused.
    bool ResumePaused();
    void Step();
    /// True when a socket is ready before the time is over.
    bool AwaitSockets(std::chrono::milliseconds time);
    void StartWaiting(const std::string& origin);
    void Finish(Running running, CURLcode result);

    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> _multi{nullptr, curl_multi_cleanup};
    std::unordered_map<std::string, Server> _servers;
    std::vector<Running> _running;
    Subscription _eachFrame;
};

}  // namespace marchland
