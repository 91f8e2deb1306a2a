#include "core/script/lua_api.h"

#include "core/files/file_util.h"
#include "core/files/protection.h"
#include "core/services/global_vars.h"
#include "core/services/sdk_api.h"
#include "platform/device/application.h"
#include "platform/device/desktop_activity.h"
#include "support/lua_test.h"

namespace marchland {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class LuaApiTest : public LuaTest {
protected:
    LuaApiTest() {
        folder.Write("app/package/empty", "");
        const std::string package = folder / "app/package";
        Service<Host>().Attach(std::make_shared<DesktopActivity>(package, DesktopActivity::Answers{7}));
        Service<Application>().packageDataPath = package;
        SDKApi::Instance().Initialize();
        FileUtil::Instance().Initialize();
        api.Initialize();
    }

    std::string Ship(const std::string& path, const std::string& source) {
        return folder.Write(path, ToggleXorLayer(source));
    }
    std::string FailureOfBegin() {
        return FailureOf([this] { api.BeginLuaGame(); });
    }

    LuaApi& api = LuaApi::Instance();
};

TEST_F(LuaApiTest, MainIsTakenFromTheFirstPlaceThatHoldsIt) {
    EXPECT_THAT(FailureOfBegin(),
                AllOf(HasSubstr("new_version_7//src/main.lua"), HasSubstr("package/../../ZiveVod/main.lua")));

    const char* lastToFirst[] = {"app/package/../../ZiveVod/main.lua", "app/package/main.lua",
                                 "app/package/src/main.lua", "new_version_7//src/main.lua"};
    for (const char* place : lastToFirst) {
        Ship(place, fmt::format("ran = INSTALL_VERSION .. ' {}'", place));
        api.BeginLuaGame();
        EXPECT_EQ(Show("ran"), fmt::format("7 {}", place));
        EXPECT_EQ(console.Lines(LogType::Info).back(), "Main.lua path : " + folder / place);
    }
}

TEST_F(LuaApiTest, ModulesComeFromTheFirstSearchRootThatHoldsThem) {
    Ship("new/a/b.lua", "return 'updated ' .. ...");
    Ship("old/a/b.lua", "return 'installed'");
    api.DoLuaFile(Ship("start.lua", "function start() return (require 'a.b') end"));
    FileUtil::Instance().SetSearchPath({folder / "new/", folder / "old/"});
    EXPECT_EQ(Show("start()"), "updated a.b");
    EXPECT_THAT(ErrorOf("require 'a.c'"), HasSubstr("module 'a.c' not found"));
}

TEST_F(LuaApiTest, ThePrintFunctionsJoinTheirArgumentsWithTabs) {
    api.DoString("print_warn(1, nil, true) print_warn() print_debug('hidden')");
    GlobalVars::Instance().DEBUG = true;
    api.DoString("print_debug('x')");

    EXPECT_THAT(ErrorOf("print_warn(setmetatable({}, {__tostring = function() error('shy') end}))"), HasSubstr("shy"));
    EXPECT_THAT(ErrorOf("tostring = type; print_warn(); tostring = next; print_warn({})"), HasSubstr("print_warn: "));
    EXPECT_THAT(ErrorOf("tostring = nil; print_debug()"), HasSubstr("print_debug: can not get tostring in print:"));
    EXPECT_THAT(console.Lines(LogType::Warning),
                ElementsAre(EndsWith(" LUA: 1\tnil\ttrue"), EndsWith(" LUA: "), EndsWith(" LUA: ")));
    EXPECT_THAT(console.Lines(LogType::Info), ElementsAre(HasSubstr("isFull"), EndsWith(" LUA: x")));
}

TEST_F(LuaApiTest, ErrorLinesReachTheHookButItsOwnErrorsDoNot) {
    Ship("app/package/main.lua", "__G__TRACKBACK__ = 3");
    EXPECT_THAT(FailureOfBegin(), HasSubstr("__G__TRACKBACK__"));

    Ship("app/package/main.lua",
         "heard = {} function __G__TRACKBACK__(text) table.insert(heard, text) assert(#heard < 3, 'full') end");
    api.BeginLuaGame();
    for (const LogType type : {LogType::Info, LogType::Warning, LogType::Error, LogType::Assert, LogType::Exception}) {
        Console::Write(type, std::to_string(static_cast<int>(type)), "trace");
    }
    api.Release();
    Console::Error("late");
    EXPECT_THAT(Eval<std::vector<std::string>>("heard"), ElementsAre("2\ntrace", "3\ntrace", "4\ntrace"));
    EXPECT_THAT(console.TakeErrors(), ElementsAre("2", "3", "4", HasSubstr("full"), "late"));
}

TEST_F(LuaApiTest, DroppedFunctionsAreLetGoOfOnceMoreThanASecondHasPassed) {
    RunScript("weak = setmetatable({}, {__mode = 'v'}) function new() weak[1] = function() end return weak[1] end");
    for (int round = 0; round < 2; ++round) {
        Eval<Callback<>>("new()");
        for (const bool held : {true, true, false}) {
            RunFrames(1, 0.5f);
            api.Tick();
            RunScript("collectgarbage()");
            EXPECT_EQ(Eval<bool>("weak[1] ~= nil"), held);
        }
    }
}

TEST_F(LuaApiTest, FiguresThatScriptsDoNotSupplyAreZero) {
    const std::pair<const char*, int> cases[] = {{"2", 2},  {"2.9", 2}, {"'3'", 3}, {"nil", 0},
                                                 {"{}", 0}, {"0/0", 0}, {"1e10", 0}};
    for (const auto& [value, expected] : cases) {
        RunScript(fmt::format("mode = {}", value));
        EXPECT_EQ(api.GetGlobalData("mode"), expected) << value;
    }
    EXPECT_NEAR(api.GetLuaMemoryCount(), Eval<double>("collectgarbage('count')"), 4);
    RunScript("collectgarbage = nil");
    EXPECT_EQ(api.GetLuaMemoryCount(), 0);
    EXPECT_EQ(lua_gettop(machine.MainThread()), 0);
}

}  // namespace
}  // namespace marchland
