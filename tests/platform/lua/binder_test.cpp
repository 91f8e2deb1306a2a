/*
 * Binds a few sample classes and functions to Lua and checks, mostly by comparing printed results
 * and error texts, how values, objects, containers and callbacks cross between the two languages.
 * The fixture binds everything once and leaves a Unit named Ann in the global `u`, which nearly
 * all scripts start from. Lifetime tests call Collect before they look, since Lua frees bound
 * values in stages. Script and C++ share the Unit::Switches service, through which static fields
 * are read and written.
 */
#include <map>

#include <tsl/ordered_map.h>

#include "support/lua_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Side { Left = 1, Right };

struct Price {
    int gold = 0;
    std::vector<std::string> notes;
    bool operator==(const Price&) const = default;
};

struct Unit : Object {
    struct Switches {
        bool muted = false;
        std::map<std::string, bool> flags;
    };

    explicit Unit(std::string name) : name(std::move(name)) {}
    int Health() const { return health; }
    void SetHealth(int value) {
        if (value < 0) Fail("health cannot be {}", value);
        health = value;
    }
    std::tuple<bool, int, std::string> Report() const { return {true, health, name}; }
    void Hit(int damage) { onHit(this, damage); }

    std::string name;
    int health = 10;
    Price price;
    Handle<Unit> leader;
    std::vector<int> path;
    std::array<float, 2> range{};
    tsl::ordered_map<std::string, int> bag;
    std::unordered_map<int, Handle<Unit>> followers;
    Callback<Unit*, int> onHit;
    std::function<int(int)> armour;
};
struct Archer : Unit {
    using Unit::Unit;
    int arrows = 3;
};
// Not bound on purpose: scripts should see it as its nearest bound class, Archer.
struct Sniper : Archer {
    using Archer::Archer;
};
struct Wall : Object {};

std::string ByNumber(int) { return "integer"; }
std::string ByFraction(float) { return "float"; }
std::string ByText(std::string_view) { return "text"; }
std::string ByPair(Unit&, bool) { return "pair"; }
std::string Describe(Unit& unit, Side side, const std::string& suffix) {
    return fmt::format("{} {}{}", unit.name, static_cast<int>(side), suffix);
}
// Taking MaybeDestroyed lets a script pass an object that has ended, which a plain object
// parameter refuses. Nil counts as gone too.
bool IsGone(lua::MaybeDestroyed object) { return !object.alive; }
template <class T>
T Echo(T value) {
    return value;
}
std::size_t Count(std::span<const float> numbers) { return numbers.size(); }
void Invoke(const Callback<>& callback) { callback(); }

class BinderTest : public LuaTest {
protected:
    BinderTest() {
        // Archer is bound before its base, so the binder has to cope with a base that is only
        // bound later.
        binder.Class<Archer, Unit>("Archer").New<std::string>().Field<&Archer::arrows>("arrows");
        binder.Class<Unit>("Unit")
            .New<std::string>("nobody")
            .Field<&Unit::name>("name")
            .Property<&Unit::Health, &Unit::SetHealth>("health")
            .ReadOnlyField<&Unit::path>("trail")
            .Field<&Unit::price>("price")
            .Field<&Unit::leader>("leader")
            .Field<&Unit::path>("path")
            .Field<&Unit::range>("range")
            .Field<&Unit::bag>("bag")
            .Field<&Unit::followers>("followers")
            .Field<&Unit::onHit>("onHit")
            .Field<&Unit::armour>("armour")
            .Method<&Unit::Report>("Report")
            .Method<&Unit::Hit>("Hit")
            .Method<&Unit::Destroy>("Destroy")
            .Method<&Describe>("Describe", Side::Right, "!")
            .StaticField<&Unit::Switches::muted>("muted")
            .StaticField<&Unit::Switches::flags>("flags");
        binder.Class<Wall>("Wall").New<>();
        binder.Class<Price>("Price").New<int>().Field<&Price::gold>("gold").Field<&Price::notes>("notes");
        binder.Table("T").Static<&ByNumber>("Pick").Static<&ByFraction>("Pick").Constant("LEFT", Side::Left);
        // Asking for the table again extends it, so `Pick` gathers four overloads over the two
        // statements.
        binder.Table("T")
            .Static<&ByText>("Pick")
            .Static<&ByPair>("Pick")
            .Static<&IsGone>("IsGone")
            .Static<&Count>("Count")
            .Static<&Invoke>("Invoke")
            .Static<&Echo<std::uint8_t>>("Byte")
            .Static<&Echo<float>>("Float")
            .Static<&Echo<Matrix4>>("Matrix")
            .Static<&Echo<std::optional<std::string>>>("Text")
            .Static<&Echo<std::variant<std::monostate, int, std::string>>>("Either")
            .Static<&Echo<std::vector<std::vector<int>>>>("Rows");
        RunScript("u = Unit.new('Ann')");
    }

    void Collect() {
        // Lua runs finalizers in one cycle and frees the memory in a later one, hence two. The
        // frame after them comes before any check.
        RunScript("collectgarbage() collectgarbage()");
        RunFrames();
    }
};

TEST_F(BinderTest, ValuesCrossBothWays) {
    // A number with an integral value picks the integer overload, so 1.0 gives "integer" and 1.5
    // "float", while the string '1' stays text. An enum accepts a number that has no name, such as
    // 77. Reading an unknown member gives nil, as with `u.arrows`.
    const std::pair<const char*, const char*> cases[] = {
        {"u:Report()", "true, 10, Ann"},
        {"u:Describe(), u:Describe(T.LEFT), u:Describe(nil, '?'), u:Describe(77)", "Ann 2!, Ann 1!, Ann 2?, Ann 77!"},
        {"T.Pick(1), T.Pick(1.0), T.Pick(1.5), T.Pick('1'), T.Pick(u, true)", "integer, integer, float, text, pair"},
        {"T.Text(), T.Text(nil), #T.Text('a\\0b')", "nil, nil, 3"},
        {"T.Text(1001) == '1001', T.Text(2.0), u:Describe(nil, -0.5)", "true, 2.0, Ann 2-0.5"},
        {"T.Either(), T.Either(4), T.Either('4') == '4'", "nil, 4, true"},
        {"T.Rows({{1}, {}, {2, 3}})[3][2], T.Count({1, 2.5}), T.Count(u.range)", "3, 2, 2"},
        {"T.Matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})[13]", "13.0"},
        {"Unit.new().name, Archer.new('Bo').name, Archer.new('Bo').arrows, u.arrows", "nobody, Bo, 3, nil"},
        {"Price.new(1) == Price.new(1), Price.new(1) == Price.new(2), Price.new(1) == u", "true, false, false"},
    };
    for (const auto& [expressions, expected] : cases) EXPECT_EQ(Show(expressions), expected) << expressions;

    // Reading `price` hands out a copy, so setting gold to 9 changes only that copy and the unit
    // keeps 5.
    RunScript("Unit.muted = true; u.health = 4; u.price = Price.new(5); u.price.gold = 9");
    EXPECT_TRUE(Service<Unit::Switches>().muted);
    EXPECT_EQ(Show("Unit.muted, u.health, u.price.gold"), "true, 4, 5");
}

TEST_F(BinderTest, AMistakeIsNamedWithItsPlace) {
    // Nested values are named by their path, so `[2]: [2]` is the second element of the second
    // row. With overloads, the message speaks of the one that matched furthest: `T.Pick(u, 1)`
    // fails at argument 2. An empty list accepts index 1 alone, which appends. An error raised by
    // the setter itself keeps its own text.
    const std::pair<const char*, const char*> cases[] = {
        {"u:Describe('x', 1)", "Unit.Describe: argument 1: expected integer, got string"},
        {"u:Hit()", "Unit.Hit: argument 1: expected integer, got nothing"},
        {"u:Hit(1.5)", "Unit.Hit: argument 1: expected integer, got 1.5"},
        {"u:Hit(1, 2)", "Unit.Hit: too many arguments: expected at most 1, got 2"},
        {"u.Hit(Wall.new(), 1)", "Unit.Hit: self: expected Unit, got Wall"},
        {"u.Hit(io.stdout, 1)", "Unit.Hit: self: expected Unit, got userdata"},
        {"T.Byte(256)", "T.Byte: argument 1: expected integer from 0 to 255, got 256"},
        {"T.Float(0/0)", "T.Float: argument 1: expected finite 32-bit number, got NaN"},
        {"T.Float(1e39)", "T.Float: argument 1: expected finite 32-bit number, got 1e+39"},
        {"T.Float('1')", "T.Float: argument 1: expected number, got string"},
        {"T.Pick(u, 1)", "T.Pick: argument 2: expected boolean, got 1"},
        {"T.Rows({{1}, {2, {}}})", "T.Rows: argument 1: [2]: [2]: expected integer, got table"},
        {"T.Count({1, nil, 3})", "T.Count: argument 1: [2]: expected a value, got nil"},
        {"T.Invoke(1)", "T.Invoke: argument 1: expected function or nil, got 1"},
        {"u.name = nil", "Unit.name: expected string, got nil"},
        {"u.range = {1}", "Unit.range: expected 2 elements, got 1"},
        {"u.bag = {rope = 'x'}", "Unit.bag: [rope]: expected integer, got string"},
        {"u.bag = {5}", "Unit.bag: key: expected string, got 1"},
        {"u.bag[1] = 5", "Unit.bag: expected string, got 1"},
        {"u.path[2] = 1", "Unit.path: expected integer from 1 to 1, got 2"},
        {"u.trail[1] = 1", "Unit.trail: it is read-only"},
        {"u.trail = {}", "Unit.trail is read-only"},
        {"u.Hit = print", "Unit.Hit is read-only"},
        {"u.nmae = 'x'", "Unit.nmae does not exist"},
        {"Unit.mutd = true", "Unit.mutd does not exist"},
        {"u.health = -1", "health cannot be -1"},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(ErrorOf(script), std::string(lua::ERROR_PREFIX) + expected) << script;
    }
}

TEST_F(BinderTest, AnObjectIsOneValueOfItsNearestBoundClassAndLivesWhileAScriptHoldsIt) {
    // Leftovers of the set-up must be gone before the count, or the comparison at the end would be
    // off.
    Collect();
    const std::size_t before = Object::LiveCount();
    // Only the script holds the object after this line, and it must survive the collection. It is
    // passed as a Unit, but the script still finds `arrows`, so the real type decides.
    SetGlobal("sniper", Handle<Unit>(Make<Sniper>("Cy")));
    Collect();
    RunScript("u.leader = sniper; seen = {[sniper] = true}");
    // Table lookup and rawequal go by identity, so the same object has to come back as the same
    // Lua value each time.
    EXPECT_EQ(Show("seen[u.leader], rawequal(u.leader, sniper), u.leader.arrows"), "true, true, 3");

    RunScript("u.leader, sniper, seen = nil");
    Collect();
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(BinderTest, WhatHasEndedIsAnErrorToUse) {
    RunScript("boss = Unit.new(); boss.leader = u; path = u.path; u:Destroy()");
    Collect();
    // A field that refers to a destroyed object reads as nil, while the variable `u` still holds a
    // value that only IsGone accepts.
    EXPECT_EQ(Show("T.IsGone(u), T.IsGone(nil), T.IsGone(boss), boss.leader"), "true, true, false, nil");
    // A view of a list depends on its owner, so `path`, fetched while the unit was alive, has to
    // fail as well.
    for (const char* script : {"return u.name", "u.name = 'x'", "u:Report()", "boss.leader = u", "T.Pick(u, true)",
                               "return u.path", "return #path", "path[1] = 1", "pairs(path)", "T.Count(path)"}) {
        EXPECT_THAT(ErrorOf(script), HasSubstr("destroyed")) << script;
    }

    // A finalizer can bring back a value whose own finalizer has run.
    RunScript("setmetatable({Price.new(1), Unit.new()}, {__gc = function(held) late = held end})");
    Collect();
    EXPECT_THAT(ErrorOf("return late[1].notes[1]"), HasSubstr("expected Price"));
    EXPECT_THAT(ErrorOf("return late[2].name"), HasSubstr("expected Unit"));
}

TEST_F(BinderTest, ListAndMapFieldsAreLiveViews) {
    Unit& unit = *Eval<Unit*>("u");
    // The view sees 5, 6, then 4, 5, 6, 7 and after the removal 4, 6, 7. Assigning `path` to the
    // field it views must not empty the list before it is read. The bag loses and gains keys
    // during its walk, which a plain Lua table does not permit for new keys. `notes` has to keep
    // its temporary Price alive.
    RunScript(R"(
        path, bag = u.path, u.bag
        u.path = {5, 6}
        table.insert(path, 7); table.insert(path, 1, 4); table.remove(path, 2)
        u.path = path
        bag.rope = 1; bag.axe = 2; bag.map = 3; bag.oil = 4
        walked = ''
        for key, count in pairs(bag) do walked = walked .. key .. count; bag.map = nil; bag.new = 5 end
        for i, step in ipairs(path) do walked = walked .. ' ' .. i .. step end
        u.followers[7] = u; u.range[2] = 9; Unit.flags.en = true
        notes = Price.new(1).notes; collectgarbage(); notes[1] = 'kept')");
    EXPECT_THAT(unit.path, ElementsAre(4, 6, 7));
    // The walk skips the removed `map` and does not reach `new`, which is nevertheless counted
    // among the 4.
    EXPECT_EQ(Show("walked, #bag, #path, path[0], path[4], bag[1], notes[1]"),
              "rope1axe2oil4 14 26 37, 4, 3, nil, nil, nil, kept");
    EXPECT_EQ(unit.followers.at(7), &unit);
    EXPECT_EQ(unit.range[1], 9);
    EXPECT_TRUE(Service<Unit::Switches>().flags.at("en"));
}

TEST_F(BinderTest, ACallbackKeepsItsFunctionUntilHousekeepingAfterItIsDropped) {
    // The weak table does not keep the function alive, so it shows whether the callback does. The
    // function is assigned inside a coroutine that ends at once, so the callback must not depend
    // on that thread.
    RunScript(R"(
        weak = setmetatable({}, {__mode = 'v'})
        coroutine.wrap(function()
            weak[1] = function(unit, damage) heard = unit.name .. damage; _, onMain = coroutine.running(); unit.onHit = nil end
            u.onHit = weak[1]
        end)()
        u.armour = function(damage) return damage > 0 and damage // 2 end)");
    machine.Housekeep();
    Collect();
    // Reading the field back gives the very same function, not a wrapper around it.
    EXPECT_EQ(Show("weak[1] ~= nil, u.onHit == weak[1]"), "true, true");

    // The function clears its own callback while it runs, so it must stay valid until it returns.
    // Although the call starts in a coroutine, `onMain` shows that it runs on the main thread.
    RunScript("coroutine.wrap(function() u:Hit(3) end)()");
    // Housekeeping lets go of the dropped function first; only then can the collection free it.
    machine.Housekeep();
    Collect();
    EXPECT_EQ(Show("heard, onMain, u.onHit, weak[1]"), "Ann3, true, nil, nil");

    const Unit& unit = *Eval<Unit*>("u");
    EXPECT_EQ(unit.armour(8), 4);
    // For 0 the Lua expression yields false, which cannot become an int, so the call has to fail
    // in C++.
    EXPECT_THAT(FailureOf([&] { unit.armour(0); }), HasSubstr("expected integer, got boolean"));
    // Neither the good call nor the failed one may leave anything on the stack.
    EXPECT_EQ(lua_gettop(machine.MainThread()), 0);
}

TEST_F(BinderTest, CallbacksAndFinalizersAreHarmlessWhenTheMachineGoes) {
    Callback<> callback;
    {
        lua::Machine other;
        lua::Binder(other).Table("T").StaticField<&Unit::Switches::muted>("muted");
        // This finalizer runs while the machine is closing, and its write must not reach the
        // shared switches.
        other.Run("last = setmetatable({}, {__gc = function() T.muted = true end})");
        other.Protected([&](lua_State* state) {
            lua::LoadChunk(state, "error('called')", "chunk");
            callback = lua::Get<Callback<>>(state, 1);
        });
    }
    // The function would raise an error if it ran. With its machine gone, the call does nothing.
    callback();
    EXPECT_FALSE(Service<Unit::Switches>().muted);
}

TEST_F(BinderTest, AnErrorCarriesTheModulesItPassedThrough) {
    // `army.tent` begins with a UTF-8 byte order mark, which has to be skipped without moving the
    // line numbers. The error there crosses a C++ call made by `army.camp`, which is where a trace
    // could easily be cut short.
    const std::map<std::string, std::string> modules = {
        {"army.camp", "T.Invoke(function()\n require('army.tent').Pitch()\n end)"},
        {"army.tent", "\xEF\xBB\xBFreturn {Pitch = function()\n\n error('no pegs') end}"},
        {"typo", "\nlocal = 1"},
        {"compiled", Eval<std::string>("string.dump(function() end)")},
    };
    machine.SetModuleLoader([&](const std::string& name) {
        return modules.contains(name) ? std::optional(modules.at(name)) : std::nullopt;
    });
    try {
        RunScript("require 'army.camp'");
        FAIL();
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), testing::EndsWith("army.tent:3: no pegs"));
        EXPECT_THAT(error.Trace(), testing::AllOf(HasSubstr("army.tent:3"), HasSubstr("army.camp:2"),
                                                  HasSubstr("army.camp:1"), HasSubstr("chunk:1")));
    }

    // Precompiled chunks are refused both as modules and through `load`. The recursive scripts go
    // through C++ calls, coroutines or both; `dive` nests 90 coroutines, then 89 and so on, so
    // that a limit counted per coroutine would not stop it. All must end as Lua errors before the
    // native stack runs out.
    const std::pair<const char*, const char*> cases[] = {
        {"require 'typo'", "typo:2:"},
        {"require 'absent'", "module 'absent' not found"},
        {"require 'compiled'", "compiled: attempt to load a binary chunk"},
        {"assert(load(string.dump(function() end), 'x', 'b'))", "attempt to load a binary chunk"},
        {"error(setmetatable({}, {__tostring = function() return 'custom' end}))", "custom"},
        {"local function again() T.Invoke(again) end again()", "overflow"},
        {"local function again() coroutine.wrap(T.Invoke)(again) end again()", "overflow"},
        {R"(local function dive(depth, left)
                if left == 0 then return T.Invoke(function() dive(depth - 1, depth - 1) end) end
                coroutine.wrap(string.gsub)('x', 'x', function() dive(depth, left - 1) end)
            end
            dive(90, 90))",
         "stack overflow"},
        {"coroutine.wrap(T.Invoke)(coroutine.yield)", "yield"},
    };
    for (const auto& [script, expected] : cases) EXPECT_THAT(ErrorOf(script), HasSubstr(expected)) << script;
    // Text chunks still load, with the usual globals or with an environment of their own.
    EXPECT_EQ(Show("load('return u.name')(), load('return x', 'x', 't', {x = 1})()"), "Ann, 1");
}

}  // namespace
}  // namespace marchland
