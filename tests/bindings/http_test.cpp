/*
 * Sends web requests from Lua to a local server and checks both the callbacks and the bytes that
 * arrived. The requests are chained, each made from a callback of the one before, so the test also
 * shows that a callback may start new requests.
 */
#include "bindings/script_test.h"
#include "support/scripted_server.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using HttpBindingsTest = ScriptTest;

TEST_F(HttpBindingsTest, AScriptPostsAFormAndMayAskAgainFromACallback) {
    const ScriptedServer server({ScriptedServer::Answer("200 OK", "thanks")});
    SetGlobal("url", server.Url("report"));
    // The form is fixed when Post is called, so the field added afterwards is not sent. The
    // progress callback fails on purpose, and the completion callback must still run and set the
    // answer.
    RunScript(R"(
        local form = HttpForm.new()
        form:AddText("player", "Li")
        form:AddBytes("replay", "\0\255")
        CWebRequest.Instance:Post(url, form, function(text)
            CWebRequest.Instance:DownloadFile(url, App.persistentDataPath .. "/", function(done, total)
                FunctionUtil.SendToWeiXin(url, "{}")
                error("a fault at " .. done .. " of " .. total)
            end, nil, function() answer = text end)
        end)
        form:AddText("late", "not sent"))");

    RunUntil([&] { return Eval<bool>("answer == 'thanks'"); });
    // The reply "thanks" is 6 bytes long, hence 6.0 of 6.0.
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("a fault at 6.0 of 6.0")));
    // The s suffix keeps the zero byte inside the expected string, where a plain literal would end
    // at it.
    EXPECT_THAT(server.Requests(),
                ElementsAre(AllOf(HasSubstr("\r\nLi\r\n"), HasSubstr("\r\n\0\xFF\r\n"s), Not(HasSubstr("late"))),
                            HasSubstr("Range: bytes=0-"), HasSubstr("application/json")));
}

}  // namespace
}  // namespace marchland
