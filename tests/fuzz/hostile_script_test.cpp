// Gives hostile_script.lua a game to work on, and tells it what is bound. See docs/fuzzing.md.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "fuzz/entries.h"
#include "fuzz/small_game.h"
#include "platform/base/files.h"
#include "platform/graphics/texture.h"
#include "platform/lua/binder.h"
#include "platform/lua/block.h"
#include "platform/scene/scene_object.h"
#include "support/locations.h"
#include "support/scripted_server.h"

// Any text or number may be taken for a host. So in this program no name is known, and only 127.0.0.1 can be reached.
extern "C" int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo**) { return EAI_NONAME; }

extern "C" int connect(int socket, const sockaddr* address, socklen_t size) {
    const bool loopback = address->sa_family == AF_INET &&
                          reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    if (loopback || address->sa_family == AF_UNIX) return static_cast<int>(syscall(SYS_connect, socket, address, size));
    errno = ENETUNREACH;
    return -1;
}

namespace marchland::fuzz {
namespace {

using namespace std::string_literals;

constexpr int MIXED_ROUNDS = 3;

const std::string SOUND =
    "=== a.wav\nRIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0"
    "data\4\0\0\0beep"s;

std::string ReadInput(const std::string& name) { return ReadFile(SourcePath("tests/fuzz/inputs/" + name)); }

const std::deque<lua::Member>& BoundMembers() { return Service<lua::Machine>().BoundClasses().Members(); }

/// What the script needs to know and cannot ask through the bindings. Members and forms count from 0.
namespace Probe {

/// A service.
struct Game {
    void RunFrames(int count) { game->RunFrames(count); }

    SmallGame* game = nullptr;
};

/// For each form; -1 for a raw function.
std::vector<int> ParameterCounts(int member) {
    std::vector<int> counts;
    for (const lua::Form& form : BoundMembers().at(member).forms) {
        counts.push_back(form.raw ? -1 : static_cast<int>(form.parameters.size()));
    }
    return counts;
}

/// (member, form, position, value): whether the value is of the kind that the parameter takes.
int Fits(lua_State* state) {
    const lua::Form& form = BoundMembers().at(lua::Get<int>(state, 1)).forms.at(lua::Get<int>(state, 2));
    lua_pushboolean(state, form.parameters[lua::Get<int>(state, 3) - 1](state, 4));
    return 1;
}

/// (value, class): whether the value is a living instance of the class.
int IsA(lua_State* state) {
    const lua::Block block = lua::BlockAt(state, 1);
    const lua::ClassInfo* type = block.HoldsObject() && !block.Target() ? nullptr : block.type;
    while (type && type->name != lua::Get<std::string_view>(state, 2)) type = type->base;
    lua_pushboolean(state, type != nullptr);
    return 1;
}

std::vector<Component*> Components(SceneObject& root) { return root.ComponentsInTree<Component>(Inactive::Include); }

/// No script can make one.
Handle<TextureArray> NewTextureArray() { return Make<TextureArray>(2, 2); }

}  // namespace Probe

/// Makes a folder the current one for as long as it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) {
        MakeFolders(path);
        std::filesystem::current_path(path);
    }
    ~CurrentFolder() { std::filesystem::current_path(_former); }

private:
    const std::filesystem::path _former = std::filesystem::current_path();
};

/// A bound member, which is the same in every game.
struct Victim {
    std::string owner;
    std::string name;
    lua::MemberKind kind;
    int index;
};

/// A game with the script loaded.
class Sweep {
public:
    explicit Sweep(const std::string& serverUrl) {
        _game.Install("logintexture/a.png", ReadInput("image/colors.png"));
        _game.Install("a.zip", ArchiveOf("=== a/b.txt\nc"));
        _game.Install("video/a.y4m", "YUV4MPEG2 W2 H2 F10:1\nFRAME\nabcdefFRAME\nghijkl");
        const std::string assets = ReadInput("scene/everything.txt") + ReadInput("bundle/assets.txt") +
                                   "=== Test_fui.bytes\n" + ReadInput("ui_package/everything.xml") + SOUND;
        if (!_game.Enter(assets)) Fail("the scene cannot be entered");

        lua::Binder(_machine)
            .Table("Probe")
            .Static<&Probe::ParameterCounts>("ParameterCounts")
            .Static<&Probe::Game::RunFrames>("RunFrames")
            .Raw("Fits", Probe::Fits)
            .Raw("IsA", Probe::IsA)
            .Static<&Probe::Components>("Components")
            .Static<&Probe::NewTextureArray>("NewTextureArray");
        Service<Probe::Game>().game = &_game;
        SetGlobal("SERVER_URL", serverUrl);
        SetGlobal("UI_PACKAGE", ReadInput("ui_package/everything.xml"));
        SetGlobal("SEED", GTEST_FLAG_GET(random_seed));
        _machine.Run(ReadFile(SourcePath("tests/fuzz/hostile_script.lua")), "hostile_script.lua");
    }

    /// False when earlier attacks have left too little of the game.
    bool Prepare(const std::string& owner) {
        return Guarded([&] { _machine.Run(fmt::format("Prepare('{}')", owner)); });
    }

    void Attack(const Victim& victim) {
        _machine.Run(fmt::format("{}('{}', '{}', {})", AttackOn(victim.kind), victim.owner, victim.name, victim.index));
    }

    void AttackTogether(const std::string& owner) { _machine.Run(fmt::format("AttackTogether('{}')", owner)); }

private:
    static const char* AttackOn(lua::MemberKind kind) {
        switch (kind) {
            case lua::MemberKind::Method:
                return "AttackMethod";
            case lua::MemberKind::Property:
                return "AttackProperty";
            case lua::MemberKind::Function:
                return "AttackFunction";
            case lua::MemberKind::Operator:
                return "AttackOperator";
            default:
                return "AttackStatic";
        }
    }

    void SetGlobal(const char* name, const auto& value) {
        _machine.Protected([&](lua_State* state) {
            lua::Push(state, value);
            lua_setglobal(state, name);
        });
    }

    SmallGame _game;
    /// Relative paths lead into the game's folder, also those that climb.
    CurrentFolder _current{_game.folder / "a/b/c"};
    lua::Machine& _machine = Service<lua::Machine>();
};

/// All members but the constants, by their class or table.
std::map<std::string, std::vector<Victim>> Victims() {
    const SmallGame game;
    std::map<std::string, std::vector<Victim>> victims;
    for (int index = 0; const lua::Member& member : BoundMembers()) {
        const Victim victim{member.owner, member.name, member.kind, index++};
        if (member.kind != lua::MemberKind::Constant) victims[member.owner].push_back(victim);
    }
    return victims;
}

/// Statics and singletons hold the state of the whole game, which the next class should not inherit.
bool ReachesTheWholeGame(const Victim& victim) {
    return victim.kind == lua::MemberKind::StaticProperty ||
           (victim.kind == lua::MemberKind::Function && victim.name != "new");
}

TEST(HostileScriptTest, CannotCrashOrHangTheGameThroughAnyMember) {
    setenv("no_proxy", "*", true);
    const ScriptedServer server({ScriptedServer::Answer("200 OK", ReadInput("image/colors.png"))});
    const char* only = std::getenv("HOSTILE_CLASS");
    std::optional<Sweep> sweep;
    // All classes would take an emulator four minutes.
    const int stride = Emulator().empty() ? 1 : 5;
    for (int position = 0; const auto& [owner, victims] : Victims()) {
        if (only ? owner != only : position++ % stride != 0) continue;
        // Said beforehand, as a crash says nothing.
        std::cout << owner << ':';
        for (const Victim& victim : victims) {
            std::cout << ' ' << victim.name << std::flush;
            if (!sweep || !sweep->Prepare(owner)) {
                ASSERT_TRUE(sweep.emplace(server.Url("a.png")).Prepare(owner));
            }
            EXPECT_NO_THROW(sweep->Attack(victim));
        }
        std::cout << " and together" << std::endl;
        for (int round = 0; round < MIXED_ROUNDS && sweep->Prepare(owner); ++round) sweep->AttackTogether(owner);
        if (std::ranges::any_of(victims, ReachesTheWholeGame)) sweep.reset();
    }
}

}  // namespace
}  // namespace marchland::fuzz
