/*
 * Exercises the remote log over real loopback connections: what is sent, what is cached while
 * nobody listens, and what is dropped when a limit is passed. The fixture starts the log on a port
 * where no server listens until a test calls Listen. Tests pace themselves by the connection
 * messages that the log writes to the console, and read the other end through a TcpPeer.
 */
#include "core/services/server_log.h"

#include <algorithm>
#include <thread>

#include "core/services/game_logger.h"
#include "support/engine_test.h"
#include "support/tcp_peer.h"

namespace marchland {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::MatchesRegex;

// WaitFor compares whole console lines with these texts, so they must match the log's messages
// exactly.
const std::string CONNECTED = "SrvLog Connect success!!!!!!!";
const std::string LOST = "Lost connection from log server!!";
const std::string REFUSED = "SrvLog Connect error!!!!!!!";

class ServerLogTest : public EngineTest {
protected:
    ServerLogTest() { log.Start("127.0.0.1", address.Port()); }

    void Listen() { server.emplace(address.Port()); }
    // The count covers the console lines gathered so far, not just new ones. To wait for a second
    // connection, pass 2.
    void WaitFor(const std::string& line, int times = 1) {
        const LogType type = line == REFUSED ? LogType::Error : LogType::Info;
        RunUntil([&] { return std::ranges::count(console.Lines(type), line) >= times; });
    }

    LoopbackSocket address;
    std::optional<LoopbackSocket> server;
    ServerLog& log = ServerLog::Instance();
};

TEST_F(ServerLogTest, TheConsoleGetsTheTimeAndTheServerTheBareText) {
    Listen();
    GameLogger::LogWarning("w");
    GameLogger::Log("城");
    GameLogger::LogError("e");
    // The six bytes are one for w, three for the Chinese character in UTF-8, one for the line end
    // and one for e. Of the three calls, Log alone adds a line end.
    EXPECT_EQ(TcpPeer(*server).Read(6), "w城\ne");
    EXPECT_THAT(console.TakeErrors(), ElementsAre(MatchesRegex(R"([0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]{7})? e)")));

    // The fraction counts steps of 100 ns in seven digits, so 25 ms gives 0250000. 99 ns is less
    // than one step, and a fraction of zero is left out altogether.
    EXPECT_EQ(GameLogger::FormatTimeOfDay(9h + 5min + 3s + 25ms), "09:05:03.0250000");
    EXPECT_EQ(GameLogger::FormatTimeOfDay(23h + 99ns), "23:00:00");
}

TEST_F(ServerLogTest, TextArrivesWholeAndInOrderAcrossARestartOfTheListener) {
    Listen();
    log.Send("first");
    {
        const TcpPeer peer(*server);
        EXPECT_EQ(peer.Read(5), "first");
        // More than the system takes while the server is not reading.
        std::string flood;
        // Each line is 1000 bytes, a number padded to 999 and a line end, so the loop stops after
        // 8389 lines. The numbers make a lost or swapped line show up.
        for (int line = 0; flood.size() < (8 << 20); ++line) {
            const std::string text = fmt::format("{:>999}\n", line);
            log.Send(text);
            flood += text;
        }
        // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of 8 MB.
        EXPECT_TRUE(peer.Read(flood.size()) == flood);
        // The listener closes before the peer does, so that the log's next attempt is refused and
        // not taken up by the old listener.
        server.reset();
    }
    WaitFor(LOST);
    for (const int attempt : {1, 2}) {
        log.Send(fmt::format("kept {}, ", attempt));
        // Each send makes one more attempt, so the number of refusals keeps step with the loop.
        // The text itself waits in the cache.
        WaitFor(REFUSED, attempt);
    }
    Listen();
    log.Send("last");
    const TcpPeer peer(*server);
    // The first connection of this test has already written one such line.
    WaitFor(CONNECTED, 2);
    log.Stop();
    EXPECT_EQ(peer.Read(), "kept 1, kept 2, last");
    EXPECT_THAT(console.TakeErrors(), ElementsAre(REFUSED, REFUSED));
}

TEST_F(ServerLogTest, AFullCacheDropsItsOldestText) {
    // The text sent is CACHE_LIMIT + 7 bytes, and the "!" later makes it CACHE_LIMIT + 8. The
    // newest CACHE_LIMIT bytes would then begin inside the three-byte character, so that character
    // has to go as a whole.
    const std::string newest(ServerLog::CACHE_LIMIT - 3, 'x');
    log.Send("oldest 城" + newest);
    WaitFor(REFUSED);
    console.TakeErrors();
    Listen();
    log.Send("!");
    EXPECT_TRUE(TcpPeer(*server).Read(newest.size() + 1) == newest + "!");
}

TEST_F(ServerLogTest, AServerThatFallsBehindGetsTheNewest64MiBAndTheConsoleHearsHowMuchElseWasDropped) {
    Listen();
    log.Send("a");
    const TcpPeer peer(*server);
    EXPECT_EQ(peer.Read(1), "a");
    WaitFor(CONNECTED);
    // The server reads nothing while each round is written.
    const auto writeMiB = [&](int count) {
        const std::string piece((1 << 20) - 1, 'x');
        for (int i = 0; i < count; ++i) log.Send(piece + "\n");
        log.Send("end");
        // Each piece is 1 MiB with its line end, and "end" adds the last 3 bytes.
        return (std::size_t{1} << 20) * count + 3;
    };
    // 40 MiB stays below the backlog limit, so nothing may be lost even though the server reads
    // late.
    const std::size_t kept = writeMiB(40);
    EXPECT_EQ(peer.Read(kept).size(), kept);
    EXPECT_THAT(console.Lines(LogType::Warning), testing::IsEmpty());

    const std::size_t written = writeMiB(100);
    std::string received;
    // Reading happens on a thread of its own because this one has to keep running frames until the
    // warning appears. Its string may be looked at only after the join.
    std::thread reader([&] { received = peer.Read(); });
    RunUntil([&] { return !console.Lines(LogType::Warning).empty(); });
    log.Stop();
    reader.join();
    EXPECT_TRUE(received.ends_with("x\nend"));
    // What the system had already taken before the backlog filled arrives as well, so the total
    // can exceed the limit.
    EXPECT_GE(received.size(), ServerLog::BACKLOG_LIMIT);
    EXPECT_THAT(
        console.Lines(LogType::Warning),
        ElementsAre(fmt::format("the remote log dropped {} bytes of its oldest text, which waited too long to be "
                                "sent",
                                written - received.size())));
}

TEST_F(ServerLogTest, StoppingForgetsTheCacheAndOldSocketsLeaveTheNewOneAlone) {
    const LoopbackSocket other;
    const LoopbackSocket otherServer(other.Port());
    // The pause grows from 0 to 199 microseconds, so Stop meets the connection at different
    // stages. If text from any round survived, it would be read below ahead of "a".
    for (int round = 0; round < 200; ++round) {
        log.Start("127.0.0.1", other.Port());
        log.Send("forgotten");
        std::this_thread::sleep_for(1us * round);
        log.Stop();
        log.Send("dropped");
    }
    Listen();
    log.Start("127.0.0.1", address.Port());
    log.Send("a");
    const TcpPeer peer(*server);
    EXPECT_EQ(peer.Read(1), "a");
    log.Send("b");
    log.Stop();
    EXPECT_EQ(peer.Read(), "b");
}

TEST_F(ServerLogTest, APeerThatGoesAwayUnnoticedOnlyCostsTheConnection) {
    Listen();
    log.Send("a");
    {
        // The greeting uses up the one read that would have noticed.
        const TcpPeer peer(*server);
        peer.Read(1);
        peer.Write("hello");
    }
    // The first sends may vanish into the dead connection, so it keeps sending until a new one
    // waits at the listener.
    RunUntil([&] {
        log.Send("b");
        return TcpPeer::IsWaiting(*server);
    });
    EXPECT_EQ(TcpPeer(*server).Read(1), "b");
}

TEST_F(ServerLogTest, ABadAddressLeavesTheLogOff) {
    log.Stop();
    EXPECT_THAT(FailureOf([&] { log.Start("logs..com", 9); }), testing::HasSubstr("logs..com"));
    // Port numbers end at 65535.
    EXPECT_THAT(FailureOf([&] { log.Start("127.0.0.1", 70000); }), testing::HasSubstr("70000"));
    EXPECT_FALSE(log.enabled);
}

TEST_F(ServerLogTest, TheLastIPv4AddressIsChosenElseTheFirstIPv6One) {
    const HostAddress answers[] = {{"IPv6", "::1"}, {"IPv6", "::2"}, {"IPv4", "a"}, {"IPv4", "b"}, {"IPv6", "::3"}};
    EXPECT_EQ(ChooseLogAddress(answers), "b");
    EXPECT_EQ(ChooseLogAddress(std::span(answers).first(2)), "::1");
}

}  // namespace
}  // namespace marchland
