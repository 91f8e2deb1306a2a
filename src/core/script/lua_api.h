#pragma once

#include <optional>
#include <string>

#include "core/services/singleton.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"

namespace marchland {

namespace lua {
class Binder;
class Machine;
}  // namespace lua

/// Hosts the Lua machine, and hands the game to the scripts. A script's failure is an Error with its traceback.
class LuaApi final : public Singleton<LuaApi> {
public:
    LuaApi();

    /// Has `bind` show the classes to the machine, then sets up INSTALL_VERSION, `require`, print_debug and print_warn.
    void Initialize(void (*bind)(lua::Binder&) = nullptr);
    /// Runs main.lua. From then on error lines go to the function that it left in the global __G__TRACKBACK__.
    void BeginLuaGame();
    /// For each frame. Once a second of game time it lets go of the script functions that nothing holds any longer.
    void Tick();
    /// Makes no further use of the machine. That stays open, so callbacks that are still held can be called.
    void Release();

    void DoString(std::string_view chunk);
    /// The file carries the XOR layer.
    void DoLuaFile(const std::string& fullPath);
    /// The source of the first main.lua there is, the updated one before the installed one. Logs where it was found.
    std::optional<std::string> GetLuaMainFile() const;

    /// Kilobytes in use by Lua; 0 when the scripts' `collectgarbage` fails.
    double GetLuaMemoryCount() const;
    /// A global as a whole number; 0 when it is no number, or does not fit.
    int GetGlobalData(const std::string& name) const;

    void LogMessageReceived(std::string_view message, std::string_view trace, LogType type) const;

private:
    lua::Machine& RequireMachine() const;

    /// None once it is released.
    lua::Machine* luaEnv;
    double luaLastGCTime = 0;
    double luaGCInterval = 1;
    Callback<std::string_view> _tracebackFunc;
    Subscription _logHook;
};

}  // namespace marchland
