/*
 * Has a script log to a listener that then goes away, and checks that the game plays on.
 */
#include <fmt/core.h>

#include "app/play_test.h"
#include "support/tcp_peer.h"

namespace marchland {
namespace {

using RemoteLog = PlayTest;

TEST_F(RemoteLog, AScriptsLinesReachAListenerWhoseEndTheGameOutlives) {
    const LoopbackSocket address;
    const LoopbackSocket server(address.Port());
    Script("main.lua", fmt::format(R"(
        local log = ServerLog.Instance
        log.enabled = true
        log:Send("before any host")
        log:Start("127.0.0.1", {})
        GlobalVars.DEBUG = true
        print_debug("城", 1)
        print_warn("w")
        log:Send("!"))",
                                   address.Port()));
    Process game(PlayCommand());
    const std::string expected = "LUA: 城\t1\nLUA: w!";
    // The peer is a temporary, gone after this statement, which costs the game its connection. The
    // line sent before Start is not expected.
    EXPECT_EQ(TcpPeer(server).Read(expected.size()), expected);
    game.WaitForOutput("Lost connection from log server!!");
    // Without a frame limit the game plays until the signal: 128 + 15 = 143.
    EXPECT_EQ(game.Kill(SIGTERM).status, 128 + SIGTERM);
}

}  // namespace
}  // namespace marchland
