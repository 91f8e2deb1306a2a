/*
 * Answers HTTP requests with prepared bytes, one connection at a time, on a thread of its own.
 * Serve accepts a connection, reads a whole request, has Note record it and pick the reply, and
 * sends that. The list of requests is shared with the test's thread under the mutex. Waits for
 * input look at the stop flag about every 10 ms, which lets the destructor join the thread.
 */
#include "support/scripted_server.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace marchland {
namespace {

bool AwaitInput(int socket, const std::atomic<bool>& stopping) {
    pollfd watched{.fd = socket, .events = POLLIN};
    while (!stopping) {
        // The end of a connection counts as input too, and the read that follows then gives 0.
        if (poll(&watched, 1, 10) > 0) return true;
    }
    return false;
}

bool IsWhole(const std::string& request) {
    constexpr std::string_view HEAD_END = "\r\n\r\n";
    constexpr std::string_view LENGTH = "Content-Length: ";
    const std::size_t headEnd = request.find(HEAD_END);
    if (headEnd == std::string::npos) return false;
    const std::size_t length = request.find(LENGTH);
    // When the header is missing, npos is not below headEnd and the body counts as empty; so does
    // a match inside the body. With the head's end found at 50 and a length of 5, the request is
    // whole at 50 + 4 + 5 = 59 bytes.
    const std::size_t bodySize = length < headEnd ? std::stoul(request.substr(length + LENGTH.size(), 20)) : 0;
    return request.size() >= headEnd + HEAD_END.size() + bodySize;
}

/// Empty when the client gave up.
std::string ReadRequest(int connection, const std::atomic<bool>& stopping) {
    std::string request;
    std::array<char, 65536> buffer{};
    while (!IsWhole(request)) {
        // Stopping, a closed connection and a failed read all give 0 or less, and what was read so
        // far is dropped.
        const ssize_t count = AwaitInput(connection, stopping) ? read(connection, buffer.data(), buffer.size()) : 0;
        if (count <= 0) return {};
        request.append(buffer.data(), count);
    }
    return request;
}

}  // namespace

ScriptedServer::Reply ScriptedServer::Answer(const std::string& status, const std::string& body,
                                             const std::string& headers) {
    // Since each header brings its own line end, the last one here makes the empty line that
    // closes the head, even with no headers.
    return {fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                        headers, body)};
}

ScriptedServer::ScriptedServer(std::vector<Reply> replies) : _replies(std::move(replies)) {
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns.
    listen(_listener.Descriptor(), SOMAXCONN);
    _thread = std::thread(&ScriptedServer::Serve, this);
}

ScriptedServer::~ScriptedServer() {
    _stopping = true;
    _thread.join();
}

std::string ScriptedServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}/{}", _listener.Port(), path);
}

std::vector<std::string> ScriptedServer::Requests() const {
    const std::lock_guard lock(_mutex);
    return _requests;
}

ScriptedServer::Reply ScriptedServer::Note(std::string request) {
    const std::lock_guard lock(_mutex);
    _requests.push_back(std::move(request));
    // The request is already stored, so the count is at least 1. With two replies, the first three
    // requests get the indices 0, 1 and 1. At least one reply is needed.
    return _replies[std::min(_requests.size(), _replies.size()) - 1];
}

void ScriptedServer::Serve() {
    std::vector<int> stalled;
    while (AwaitInput(_listener.Descriptor(), _stopping)) {
        const int connection = accept4(_listener.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
        std::string request = ReadRequest(connection, _stopping);
        // A request that never became whole is not recorded and uses up no reply.
        const Reply reply = request.empty() ? Reply() : Note(std::move(request));
        // A client that has stopped reading must not keep the server from ending.
        const timeval patience{.tv_sec = 5};
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        // MSG_NOSIGNAL turns a client that has gone into an error here, in place of a SIGPIPE that
        // would end the test program.
        send(connection, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
        if (reply.stalls) {
            stalled.push_back(connection);
        } else {
            close(connection);
        }
    }
    for (const int connection : stalled) close(connection);
}

}  // namespace marchland
