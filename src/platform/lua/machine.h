#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct lua_State;

namespace marchland::lua {

class Classes;
struct MachineLink;

/// A Lua machine with the standard libraries. A service; main thread only. A Binder shows classes to it.
///
/// It runs source text only: Lua does not verify precompiled chunks, so a damaged one could crash the process.
class Machine {
public:
    /// The source of the module with that name, or none.
    using ModuleLoader = std::function<std::optional<std::string>(const std::string& name)>;

    Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    /// Runs a chunk. Its failure is an Error with the traceback.
    void Run(std::string_view source, const std::string& chunkName = "chunk");
    /// Works on the stack in protected mode: the body starts with an empty one, and a Lua error becomes an Error.
    void Protected(const std::function<void(lua_State*)>& body);

    /// Where `require` finds what `package.preload` does not hold. A module's chunk bears the module's name.
    void SetModuleLoader(ModuleLoader loader) { _loader = std::move(loader); }

    /// Lets go of the script functions that no callback holds any longer.
    void Housekeep();

    /// The machine that a thread, main or coroutine, belongs to.
    static Machine& Of(lua_State* state);
    lua_State* MainThread() const { return _state; }
    Classes& BoundClasses() const { return *_classes; }
    /// True while the finalizers run for the last time. They can no longer call in.
    bool IsClosing() const { return _closing; }

private:
    friend class ScriptFunction;

    static int SearchModule(lua_State* state);

    lua_State* _state;
    std::unique_ptr<Classes> _classes;
    std::shared_ptr<MachineLink> _link;
    ModuleLoader _loader;
    bool _closing = false;
};

/// Keeps a script's function alive. It may outlive the machine.
class ScriptFunction {
public:
    ScriptFunction(lua_State* state, int index);
    ScriptFunction(const ScriptFunction&) = delete;
    ScriptFunction& operator=(const ScriptFunction&) = delete;
    ~ScriptFunction();

    /// Pushes the function; nil on a thread of another machine.
    void Push(lua_State* state) const;

    /// One call, on the main Lua thread: make it, push the arguments, Run(), read the result. It leaves the stack as
    /// it was, and does not need the ScriptFunction once it is made.
    class Call {
    public:
        explicit Call(const ScriptFunction& function);
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        ~Call();

        /// None when the machine is gone.
        lua_State* State() const { return _state; }
        /// A failure is an Error with the traceback.
        void Run(int results);

    private:
        lua_State* _state;
        int _base = 0;
    };

private:
    std::shared_ptr<MachineLink> _link;
    int _reference;
};

/// Pushes the compiled source, or throws an Error that names the line at fault.
void LoadChunk(lua_State* state, std::string_view source, const std::string& chunkName);

}  // namespace marchland::lua
