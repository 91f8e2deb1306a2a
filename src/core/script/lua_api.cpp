/*
 * Drives the Lua machine from the engine's side: it installs globals and a module loader, runs
 * main.lua, and hands console errors back to a script function. Initialize comes before
 * BeginLuaGame, so that main.lua finds those globals and can load modules. Whatever runs a chunk
 * goes through RequireMachine, which turns a released machine into an Error, while the two number
 * queries answer 0 in that case.
 */
#include "core/script/lua_api.h"

#include <climits>

#include <fmt/format.h>

#include "core/files/file_util.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "core/services/sdk_api.h"
#include "platform/base/within.h"
#include "platform/lua/binder.h"
#include "platform/scene/clock.h"

namespace marchland {
namespace {

constexpr const char* ERROR_HOOK = "__G__TRACKBACK__";

enum class PrintType { Debug, Warning };

// Joins the arguments with tabs after passing each through the script's own `tostring`: the
// arguments 1 and "a" give "LUA: 1", a tab, and "a".
template <PrintType TYPE>
int LuaPrintStr(lua_State* state) {
    const int count = lua_gettop(state);
    if (lua_getglobal(state, "tostring") == LUA_TNIL) Fail("can not get tostring in print:");
    std::string text = "LUA: ";
    for (int i = 1; i <= count; ++i) {
        // `tostring` was pushed right above the arguments, so it sits at count + 1. It is copied
        // for each call because lua_call consumes the function along with its argument.
        lua_pushvalue(state, count + 1);
        lua_pushvalue(state, i);
        lua_call(state, 1, 1);
        text += lua::GetText(state, -1);
        if (i < count) text += '\t';
        lua_pop(state, 1);
    }
    // The text is built before this choice, so `tostring` and its metamethods run even when DEBUG
    // is off and nothing is printed.
    if (TYPE == PrintType::Warning) {
        GameLogger::LogWarning(text);
    } else if (GlobalVars::Instance().DEBUG) {
        GameLogger::Log(text);
    }
    return 0;
}

int LuaPrintDebug(lua_State* state) {
    return lua::WithLuaErrors(state, LuaPrintStr<PrintType::Debug>, "print_debug: ");
}
int PrintWarn(lua_State* state) { return lua::WithLuaErrors(state, LuaPrintStr<PrintType::Warning>, "print_warn: "); }

void SetGlobalFunction(lua::Machine& machine, const char* name, lua_CFunction function) {
    Within(fmt::format("setting the Lua global {} failed", name), [&] {
        machine.Protected([&](lua_State* state) {
            lua_pushcfunction(state, function);
            lua_setglobal(state, name);
        });
    });
}

// The order is the search order: GetLuaMainFile stops at the first path that yields a source.
// BeginLuaGame lists the same paths when none does.
std::array<std::string, 4> MainFilePlaces() {
    const FileUtil& files = FileUtil::Instance();
    return {files.GetWritablePath() + "/src/main.lua", files.GetNativePath() + "/src/main.lua",
            files.GetNativePath() + "/main.lua", files.GetNativePath() + "/../../ZiveVod/main.lua"};
}

/// The number that `push` leaves on the stack; 0 when it fails or leaves something else.
double NumberOrZero(lua::Machine* machine, const std::function<void(lua_State*)>& push) {
    if (!machine) return 0;
    try {
        double number = 0;
        machine->Protected([&](lua_State* state) {
            push(state);
            // lua_tonumber also converts text that reads as a number, so a global holding "12"
            // counts as 12.
            number = lua_tonumber(state, -1);
        });
        return number;
    } catch (const Error&) {
        return 0;
    }
}

}  // namespace

LuaApi::LuaApi() : luaEnv(&Service<lua::Machine>()) {}

void LuaApi::Initialize(void (*bind)(lua::Binder&)) {
    lua::Machine& machine = RequireMachine();
    lua::Binder binder(machine);
    if (bind) bind(binder);
    // The version is 0 until SDKApi::Initialize has run, so that has to come first.
    DoString(fmt::format("INSTALL_VERSION = {}", SDKApi::Instance().GetInstallVersion()));
    machine.SetModuleLoader([](const std::string& name) { return FileUtil::Instance().GetLuaBytes(name); });
    SetGlobalFunction(machine, "print_debug", LuaPrintDebug);
    SetGlobalFunction(machine, "print_warn", PrintWarn);
}

void LuaApi::BeginLuaGame() {
    const std::optional<std::string> main = GetLuaMainFile();
    if (!main) Fail("there is no main.lua; looked for\n  {}", fmt::join(MainFilePlaces(), "\n  "));
    // The script must run before the hook is looked up, since it is the script that defines it.
    DoString(*main);

    RequireMachine().Protected([this](lua_State* state) {
        lua_getglobal(state, ERROR_HOOK);
        // A nil global passes this check; a value of another type, such as a table, is an Error.
        if (!lua::IsFunctionOrNil(state, -1)) Fail("the Lua global {} is no function", ERROR_HOOK);
        _tracebackFunc = lua::Get<Callback<std::string_view>>(state, -1);
    });
    // Subscribed last, so that no console line reaches LogMessageReceived before _tracebackFunc is
    // set.
    _logHook = Console::Logged().Subscribe(std::bind_front(&LuaApi::LogMessageReceived, this));
}

void LuaApi::Tick() {
    const double now = Service<Clock>().Time();
    // The comparison is strict: after a pass at 10.0, a frame at 11.0 does nothing and one at
    // 11.02 cleans up. The next interval counts from that frame, so a long pause is not made up
    // for with several passes.
    if (!luaEnv || now - luaLastGCTime <= luaGCInterval) return;
    luaEnv->Housekeep();
    luaLastGCTime = now;
}

void LuaApi::Release() {
    // Only the pointer goes; the machine belongs to the service. Tick checks for null and DoString
    // fails from here on.
    luaEnv = nullptr;
    _logHook = {};
}

void LuaApi::DoString(std::string_view chunk) { RequireMachine().Run(chunk); }

void LuaApi::DoLuaFile(const std::string& fullPath) {
    const std::optional<std::string> source = FileUtil::Instance().GetBytesByFullPath(fullPath);
    if (!source) Fail("there is no script {}", fullPath);
    DoString(*source);
}

std::optional<std::string> LuaApi::GetLuaMainFile() const {
    for (const std::string& path : MainFilePlaces()) {
        if (std::optional<std::string> source = FileUtil::Instance().GetBytesByFullPath(path)) {
            Console::Info("Main.lua path : " + path);
            return source;
        }
    }
    return std::nullopt;
}

double LuaApi::GetLuaMemoryCount() const {
    return NumberOrZero(luaEnv, [](lua_State* state) {
        lua_getglobal(state, "collectgarbage");
        lua::PushText(state, "count");
        lua_call(state, 1, 1);
    });
}

int LuaApi::GetGlobalData(const std::string& name) const {
    const double number = NumberOrZero(luaEnv, [&](lua_State* state) { lua_getglobal(state, name.c_str()); });
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. NaN fails both comparisons and gives 0. Fractions are cut off: 2.9 becomes 2,
    // while 3000000000 becomes 0.
    return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : 0;
}

void LuaApi::LogMessageReceived(std::string_view message, std::string_view trace, LogType type) const {
    // Warnings are left out, so what scripts print with print_warn does not come back to their own
    // error hook.
    if (type != LogType::Info && type != LogType::Warning) _tracebackFunc(fmt::format("{}\n{}", message, trace));
}

lua::Machine& LuaApi::RequireMachine() const {
    if (!luaEnv) Fail("the Lua machine has been released");
    return *luaEnv;
}

}  // namespace marchland
