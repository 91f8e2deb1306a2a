/*
 * Runs HttpTransfer against local servers: nginx for files, redirects and TLS, and ScriptedServer
 * for answers that must be exact to the byte or broken. Ask() starts one request, runs frames
 * until it is done and folds the outcome into one string, so a table can expect either a text or a
 * failure. Other tests hold the transfer themselves, to drop it early, let it work while a frame
 * waits or feed a receiver that refuses data. Certificate and proxy settings come from the
 * environment, so a ScopedVariable has to be in place before the request starts.
 */
#include "platform/net/http_transfer.h"

#include <array>
#include <cstdlib>
#include <list>
#include <set>

#include "platform/base/files.h"
#include "platform/net/body_receiver.h"
#include "platform/net/http_form.h"
#include "support/engine_test.h"
#include "support/nginx.h"
#include "support/noise.h"
#include "support/scripted_server.h"

namespace marchland {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// Sets an environment variable for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        // The old value is copied because setenv may invalidate the pointer from getenv. An unset
        // variable leaves _old empty, which is not the same as one set to empty text.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class HttpTransferTest : public EngineTest {
protected:
    /// The answer's text, or "failed: " and the reason.
    std::string Ask(HttpRequest request) {
        HttpTransfer transfer(std::move(request));
        RunUntil([&] { return transfer.IsDone(); });
        return transfer.HasFailed() ? "failed: " + transfer.Failure() : transfer.Text();
    }
};

TEST_F(HttpTransferTest, FollowsRedirectsOnlyToTheWeb) {
    const std::string secret = folder.Write("secret.txt", "secret");
    Nginx nginx(
        {fmt::format("location /moved {{ return 302 /hello.txt; }}"
                     "location /local {{ return 302 file://{}; }}"
                     "location /ftp {{ return 302 ftp://127.0.0.1/hello.txt; }}"
                     "location /loop {{ return 302 /loop; }}",
                     secret)});
    nginx.root.Write("hello.txt", "hello");
    nginx.root.Write("城 墙.txt", "wall");

    // The s suffix keeps the text after the zero byte. Cut off there, the address would be
    // hello.txt and bring "hello" instead of a 400.
    const std::pair<std::string, testing::Matcher<std::string>> cases[] = {
        {nginx.Url("hello.txt"), "hello"},
        {nginx.Url("城 墙.txt"), "wall"},
        {nginx.Url("moved"), "hello"},
        {nginx.Url("missing"), "failed: HTTP/1.1 404 Not Found"},
        {nginx.Url("hello.txt\0.png"s), StartsWith("failed: HTTP/1.1 400")},
        {nginx.Url("local"), StartsWith("failed: Protocol \"file\"")},
        {nginx.Url("ftp"), StartsWith("failed: Protocol \"ftp\"")},
        {nginx.Url("loop"), HasSubstr("redirects")},
        {"file://" + secret, StartsWith("failed: ")},
        {"", StartsWith("failed: ")},
    };
    for (const auto& [url, expected] : cases) EXPECT_THAT(Ask({url}), expected) << url;

    nginx.Stop();
    EXPECT_THAT(Ask({nginx.Url("hello.txt")}), StartsWith("failed: Failed to connect"));
}

TEST_F(HttpTransferTest, TrustsOnlyAKnownCertificateForTheRightHost) {
    // Each bad server has a single fault: unknown has the right name but is not in the authorities
    // file, while misnamed is listed there but certified for another host.
    const Nginx trusted({.certifiedName = "IP:127.0.0.1"});
    const Nginx unknown({.certifiedName = "IP:127.0.0.1"});
    const Nginx misnamed({.certifiedName = "DNS:example.com"});
    for (const Nginx* server : {&trusted, &unknown, &misnamed}) server->root.Write("hello.txt", "hello");
    const ScopedVariable authorities(
        "SSL_CERT_FILE",
        folder.Write("authorities.pem", ReadFile(trusted.CertificatePath()) + ReadFile(misnamed.CertificatePath())));

    EXPECT_EQ(Ask({trusted.Url("hello.txt")}), "hello");
    EXPECT_THAT(Ask({trusted.Url("missing")}), StartsWith("failed: HTTP/2 404"));
    EXPECT_THAT(Ask({unknown.Url("hello.txt")}), StartsWith("failed: SSL certificate problem"));
    EXPECT_THAT(Ask({misnamed.Url("hello.txt")}), HasSubstr("subject name matches"));
}

TEST_F(HttpTransferTest, ManyRequestsShareFewConnectionsWhicheverAreDropped) {
    // nginx answers with the serial number of the connection, so the distinct texts count the
    // connections used.
    const Nginx nginx({"location / { return 200 $connection; }"});
    std::list<HttpTransfer> transfers;
    for (int i = 0; i < 200; ++i) transfers.emplace_back(HttpRequest{nginx.Url()});
    int index = 0;
    // Destroying a transfer abandons its request. Indices 0, 3 and so on to 198 go, 67 in all, and
    // the other 133 still have to succeed.
    transfers.remove_if([&](const HttpTransfer&) { return index++ % 3 == 0; });

    RunUntil([&] { return std::ranges::all_of(transfers, &HttpTransfer::IsDone); });
    std::set<std::string> connections;
    for (const HttpTransfer& transfer : transfers) {
        EXPECT_EQ(transfer.Failure(), "");
        connections.insert(transfer.Text());
    }
    EXPECT_LE(connections.size(), 16u);
}

TEST_F(HttpTransferTest, DataMovesWhileAFrameWaits) {
    const Nginx nginx;
    const std::string bytes = Noise(3'000'000);
    nginx.root.Write("large", bytes);

    HttpTransfer transfer({nginx.Url("large")});
    // No frame is run here: the transfer has to finish within this one wait, with a minute as the
    // limit.
    engine.whileWaiting(std::chrono::steady_clock::now() + 1min);
    ASSERT_TRUE(transfer.IsDone());
    EXPECT_TRUE(transfer.TakeBytes() == bytes);
}

/// Takes chunks only while it is let, and gathers them in two buffers by turns, as a receiver that hands its full
/// buffers on does.
class ThrottledReceiver final : public BodyReceiver {
public:
    // ReceiveData changes the turn, so the buffer just filled is left alone while the other takes
    // the next chunk.
    std::span<char> Buffer() override { return _buffers[_turn]; }
    bool CanTakeChunks(std::size_t count) override { return allowed >= static_cast<int>(count); }
    void ReceiveHead(const HttpHead&) override {}
    bool ReceiveData(std::string_view chunk) override {
        // Tested before the allowance is lowered, so that the chunk using up the last of it is not
        // counted as one that came in spite of a refusal.
        if (allowed == 0) ++takenWhileRefusing;
        allowed = std::max(allowed - 1, 0);
        received += chunk;
        _turn = 1 - _turn;
        return true;
    }
    void ReceiveContentLength(std::int64_t) override {}
    void CompleteContent() override { complete = true; }

    int allowed = 0;
    int takenWhileRefusing = 0;
    std::string received;
    bool complete = false;

private:
    std::array<std::vector<char>, 2> _buffers{std::vector<char>(7000), std::vector<char>(7000)};
    int _turn = 0;
};

TEST_F(HttpTransferTest, AReceiverThatFallsBehindPausesTheTransferAndLosesNothing) {
    const Nginx nginx;
    const std::string bytes = Noise(1'000'000);
    nginx.root.Write("large", bytes);

    ThrottledReceiver receiver;
    // The receiver is declared first and so outlives the transfer that points to it.
    const HttpTransfer transfer({nginx.Url("large")}, &receiver);
    RunFrames(5);
    EXPECT_FALSE(transfer.IsDone());
    EXPECT_EQ(receiver.received, "");
    // A few chunks a frame, and none between frames.
    RunUntil([&] {
        // If a chunk fills one buffer at most, a round takes 3 * 7000 = 21,000 bytes, and the
        // million needs at least 48 rounds with pauses between.
        receiver.allowed = 3;
        return transfer.IsDone();
    });
    EXPECT_EQ(transfer.Failure(), "");
    EXPECT_TRUE(receiver.complete);
    EXPECT_EQ(receiver.takenWhileRefusing, 0);
    EXPECT_TRUE(receiver.received == bytes);
}

TEST_F(HttpTransferTest, OnlyLoopbackGoesRoundTheProxy) {
    const ScriptedServer server({ScriptedServer::Answer("200 OK", "direct")});
    const ScriptedServer proxy({ScriptedServer::Answer("200 OK", "by proxy")});
    const ScopedVariable proxyAddress("http_proxy", proxy.Url());
    // Loopback is not listed here, so reaching it directly is the transfer's own rule.
    const ScopedVariable exceptions("no_proxy", "example.org");

    EXPECT_EQ(Ask({server.Url()}), "direct");
    EXPECT_EQ(Ask({"http://localhost" + server.Url().substr(server.Url().rfind(':'))}), "direct");
    EXPECT_THAT(Ask({"http://[::1]:1/"}), StartsWith("failed: "));
    EXPECT_EQ(Ask({"http://example.com/"}), "by proxy");
}

TEST_F(HttpTransferTest, ReadsTextInTheDeclaredCharacterSet) {
    // The byte order mark is a literal of its own because \xBFa would read as one escape. The mark
    // is dropped, and a broken byte becomes U+FFFD, as does the half character B3 that ends the
    // GB2312 text. In utf-16le the bytes CE 57 are 0x57CE, 城. An unknown set falls back to UTF-8.
    const struct {
        std::string contentType, body, expected;
    } cases[] = {
        {"text/plain", "城", "城"},
        {"text/plain", "\xEF\xBB\xBF"s + "a\xFF", "a\uFFFD"},
        {"text/plain; charset=ISO-8859-1", "caf\xE9", "café"},
        {"text/plain;Charset=\"GB2312\"; x=y", "\xB3\xC7\xC7\xBD\xB3", "城墙\uFFFD"},
        {"text/plain; charset=utf-16le", "a\0\xCE\x57"s, "a城"},
        {"text/plain; charset=no-such-set", "城", "城"},
    };
    for (const auto& [contentType, body, expected] : cases) {
        const ScriptedServer server({ScriptedServer::Answer("200 OK", body, "Content-Type: " + contentType + "\r\n")});
        EXPECT_EQ(Ask({server.Url()}), expected) << contentType;
    }
}

TEST_F(HttpTransferTest, AnAnswerThatIsNotWholeFails) {
    // Without a length the closing connection ends the body, so that answer is whole. Ten bytes
    // promised and 3 sent leave 7, and a chunked body needs its last chunk of size 0. A 302
    // without a Location leads nowhere and fails with its own status.
    const std::pair<ScriptedServer::Reply, testing::Matcher<std::string>> cases[] = {
        {{"HTTP/1.1 200 OK\r\n\r\nno length"}, "no length"},
        {{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, ""},
        {{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\ncut"}, HasSubstr("7 bytes remaining")},
        {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\ncut\r\n"}, StartsWith("failed: ")},
        {{"HTTP/1.1 200 OK\r\nServer: cut in the he"}, StartsWith("failed: ")},
        {{"HTTP/1.1 302 Found\r\nContent-Length: 7\r\n\r\nnowhere"}, "failed: HTTP/1.1 302 Found"},
        {{"no web server\r\n\r\n"}, StartsWith("failed: ")},
        {{""}, StartsWith("failed: ")},
    };
    for (const auto& [reply, expected] : cases) {
        const ScriptedServer server({reply});
        EXPECT_THAT(Ask({server.Url()}), expected) << reply.bytes;
    }
}

TEST_F(HttpTransferTest, AStallEndsAtTheTimeOut) {
    // The flag has the server hold the connection open after 4 of 10 bytes. If it closed, the
    // failure would speak of missing bytes, not of time.
    const ScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", true}});
    EXPECT_THAT(Ask({.url = server.Url(), .timeout = 100ms}), HasSubstr("timed out"));
}

TEST_F(HttpTransferTest, APutCarriesItsBodyThroughARedirect) {
    const Nginx nginx({"location /old { return 301 /new; }"});
    const std::string bytes = Noise(300'000);
    // Had the redirect turned the PUT into a GET, nothing would have been stored as /new.
    EXPECT_EQ(Ask({.url = nginx.Url("old"), .method = HttpMethod::Put, .body = bytes}), "");
    EXPECT_TRUE(ReadFile(nginx.root / "new") == bytes);
}

TEST_F(HttpTransferTest, AFormIsUrlEncodedUntilItHoldsBytes) {
    const ScriptedServer server({ScriptedServer::Answer("200 OK", "")});
    HttpForm form;
    Ask(form.PostTo(server.Url()));
    // The form keeps its fields after PostTo, so the later requests carry the earlier fields as
    // well.
    form.AddText("a b", "1&2=+城");
    form.AddText("empty", "");
    Ask(form.PostTo(server.Url()));
    // Sent raw, the quote and line break in the name would break the part's header, so they go as
    // %22%0D%0A. The content holds a line break and two dashes, just as a boundary starts, and
    // must still arrive whole.
    form.AddBytes("save\"\r\n", "\0\xFF\r\n--"s);
    form.AddBytes("face", "png", "me.png", "image/png");
    Ask(form.PostTo(server.Url()));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(requests[0], AllOf(StartsWith("POST / "), HasSubstr("Content-Length: 0\r\n")));
    EXPECT_THAT(requests[1], AllOf(HasSubstr("Content-Type: application/x-www-form-urlencoded\r\n"),
                                   EndsWith("\r\n\r\na%20b=1%262%3D%2B%E5%9F%8E&empty=")));

    // Splitting off the request line leaves headers and body, which Python's email module reads as
    // a message and divides at the boundary.
    constexpr const char* READ_MULTIPART = R"(
import email, sys
for part in email.message_from_bytes(open(sys.argv[1], "rb").read().split(b"\r\n", 1)[1]).get_payload():
    print(part.get_param("name", header="content-disposition"), part.get_filename(), part["content-type"],
          part.get_payload(decode=True).hex()))";
    // Text parts have no file name or type, and their values go unescaped: 31 26 32 3d 2b is
    // 1&2=+. Bytes added without a file name get the field's name with .dat.
    EXPECT_EQ(OutputOf({{"python3", "-c", READ_MULTIPART, folder.Write("request", requests[2])}}),
              "a b None None 3126323d2be59f8e\n"
              "empty None None \n"
              "save%22%0D%0A save%22%0D%0A.dat application/octet-stream 00ff0d0a2d2d\n"
              "face me.png image/png 706e67\n");
}

}  // namespace
}  // namespace marchland
