#include "platform/lua/machine.h"

#include <vector>

#include <lauxlib.h>
#include <lualib.h>

#include "platform/lua/classes.h"

namespace marchland::lua {

/// What a machine shares with the functions that were taken from it.
struct MachineLink {
    lua_State* state = nullptr;
    std::vector<int> dropped;
    /// Where the native stack stood when the machine was made.
    std::intptr_t stackOrigin = 0;
};

namespace {

constexpr std::intptr_t NATIVE_STACK_BUDGET = 2 << 20;
constexpr std::string_view TRACE_START = "\nstack traceback:";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

constexpr std::string_view TEXT_ONLY_LOADERS = R"(
local load, loadfile, assert = load, loadfile, assert
function _G.load(chunk, name, _, ...) return load(chunk, name, "t", ...) end
function _G.loadfile(path, _, ...) return loadfile(path, "t", ...) end
function _G.dofile(path) return assert(loadfile(path, "t"))() end
)";

/// An error that has already crossed native code keeps the traceback of the place where it arose.
int AddTraceback(lua_State* state) {
    luaL_tolstring(state, 1, nullptr);
    if (GetText(state, -1).find(TRACE_START) == std::string_view::npos) {
        luaL_traceback(state, state, "", 1);
        lua_concat(state, 2);
    }
    return 1;
}

/// Calls the function that lies above AddTraceback at `handler`, with all that lies above it.
void CallTraced(lua_State* state, int handler, int results) {
    if (lua_pcall(state, lua_gettop(state) - handler - 1, results, handler) == LUA_OK) return;
    const std::string text(IsText(state, -1) ? GetText(state, -1) : "an error that is no text");
    lua_pop(state, 1);
    const std::size_t trace = text.find(TRACE_START);
    throw Error(text.substr(0, trace), trace == std::string::npos ? "" : text.substr(trace + 1));
}

std::intptr_t NativeStackPosition() { return reinterpret_cast<std::intptr_t>(__builtin_frame_address(0)); }

/// Makes room for a call and pushes its handler. Returns the height to go back to.
int BeginCall(lua_State* state, const MachineLink& link) {
    // Lua limits nesting for each thread, but a call on the main thread forgets the depth of the coroutine it came
    // from.
    const bool tooDeep = link.stackOrigin - NativeStackPosition() > NATIVE_STACK_BUDGET;
    if (tooDeep || !lua_checkstack(state, LUA_MINSTACK)) Fail("stack overflow");
    lua_pushcfunction(state, AddTraceback);
    return lua_gettop(state) - 1;
}

struct ProtectedWork {
    const std::function<void(lua_State*)>& body;
    std::exception_ptr failure;
};

int RunProtectedWork(lua_State* state) {
    auto& work = *static_cast<ProtectedWork*>(lua_touserdata(state, 1));
    lua_settop(state, 0);
    try {
        work.body(state);
    } catch (const std::exception&) {
        work.failure = std::current_exception();
    }
    return 0;
}

Machine*& OwnerOf(lua_State* state) { return *static_cast<Machine**>(lua_getextraspace(state)); }

/// Keeps the searcher of `package.preload` and puts one in the place of those that read the file system.
void ReplaceSearchers(lua_State* state, lua_CFunction searcher) {
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_getfield(state, -1, "searchers");
    lua_createtable(state, 2, 0);
    lua_rawgeti(state, -2, 1);
    lua_rawseti(state, -2, 1);
    lua_pushcfunction(state, searcher);
    lua_rawseti(state, -2, 2);
    lua_setfield(state, -3, "searchers");
}

}  // namespace

void LoadChunk(lua_State* state, std::string_view source, const std::string& chunkName) {
    if (source.starts_with(BYTE_ORDER_MARK)) source.remove_prefix(BYTE_ORDER_MARK.size());
    if (luaL_loadbufferx(state, source.data(), source.size(), ("@" + chunkName).c_str(), "t") == LUA_OK) return;
    const std::string_view reason = GetText(state, -1);
    if (source.starts_with(LUA_SIGNATURE[0])) Fail("{}: {}", chunkName, reason);
    Fail("{}", reason);
}

Machine::Machine() : _state(luaL_newstate()), _link(std::make_shared<MachineLink>()) {
    if (!_state) Fail("there is no memory for a Lua machine");
    OwnerOf(_state) = this;
    _link->state = _state;
    _link->stackOrigin = NativeStackPosition();
    Protected([this](lua_State* state) {
        luaL_openlibs(state);
        ReplaceSearchers(state, [](lua_State* caller) { return WithLuaErrors(caller, SearchModule); });
        _classes = std::make_unique<Classes>(state);
    });
    Run(TEXT_ONLY_LOADERS, "loaders");
}

Machine::~Machine() {
    _closing = true;
    _link->state = nullptr;
    lua_close(_state);
}

Machine& Machine::Of(lua_State* state) { return *OwnerOf(state); }

void Machine::Run(std::string_view source, const std::string& chunkName) {
    Protected([&](lua_State* state) {
        LoadChunk(state, source, chunkName);
        lua_call(state, 0, 0);
    });
}

void Machine::Protected(const std::function<void(lua_State*)>& body) {
    ProtectedWork work{body, nullptr};
    const StackRestorer restorer(_state);
    const int base = BeginCall(_state, *_link);
    lua_pushcfunction(_state, RunProtectedWork);
    lua_pushlightuserdata(_state, &work);
    CallTraced(_state, base + 1, 0);
    if (work.failure) std::rethrow_exception(work.failure);
}

void Machine::Housekeep() {
    for (const int reference : _link->dropped) luaL_unref(_state, LUA_REGISTRYINDEX, reference);
    _link->dropped.clear();
}

int Machine::SearchModule(lua_State* state) {
    const std::string name(GetText(state, 1));
    const ModuleLoader& loader = Of(state)._loader;
    const std::optional<std::string> source = loader ? loader(name) : std::nullopt;
    if (!source) {
        PushText(state, fmt::format("no script '{}' under the search roots", name));
        return 1;
    }
    LoadChunk(state, *source, name);
    PushText(state, name);
    return 2;
}

ScriptFunction::ScriptFunction(lua_State* state, int index) : _link(Machine::Of(state)._link) {
    lua_pushvalue(state, index);
    _reference = luaL_ref(state, LUA_REGISTRYINDEX);
}

// A callback may be dropped at any moment, in the middle of a collection too, so this leaves the machine alone.
ScriptFunction::~ScriptFunction() { _link->dropped.push_back(_reference); }

void ScriptFunction::Push(lua_State* state) const {
    if (Machine::Of(state)._link != _link) return lua_pushnil(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, _reference);
}

ScriptFunction::Call::Call(const ScriptFunction& function) : _state(function._link->state) {
    if (!_state) return;
    _base = BeginCall(_state, *function._link);
    lua_rawgeti(_state, LUA_REGISTRYINDEX, function._reference);
}

ScriptFunction::Call::~Call() {
    if (_state) lua_settop(_state, _base);
}

void ScriptFunction::Call::Run(int results) { CallTraced(_state, _base + 1, results); }

}  // namespace marchland::lua
