#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"

namespace marchland {

/// A web server that says exactly what it is told to, right or wrong. It takes one request a connection.
class ScriptedServer {
public:
    struct Reply {
        /// Sent as they are, head and all.
        std::string bytes;
        /// Then the connection stays open and silent, in place of being closed.
        bool stalls = false;
    };

    /// A well-formed answer. Each of `headers` ends in "\r\n".
    static Reply Answer(const std::string& status, const std::string& body, const std::string& headers = {});

    /// The replies are given in turn, and the last one for ever.
    explicit ScriptedServer(std::vector<Reply> replies);
    ~ScriptedServer();

    std::string Url(const std::string& path = {}) const;
    /// Each as it came, with its body.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    Reply Note(std::string request);

    const std::vector<Reply> _replies;
    LoopbackSocket _listener;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace marchland
