#pragma once

// What every hand-written binding function shares: its entry, its checks and
// the registration of its class. A binding function is a body run by
// binding::bound, which brackets it with bound_call_enter / bound_call_leave.
// A failed check unwinds the body as a C++ exception, so its destructors run,
// and bound raises the Lua error once the body's frames are gone. A body
// therefore raises nothing itself: a fixed text goes through Checks::fail.
//
//   int registerScriptTapHandler(lua_State* L, binding::Checks& check) {
//       auto* item = check.self<engine::MenuItem>("cc.MenuItem", "cc.MenuItem:registerScriptTapHandler");
//       check.count("cc.MenuItem:registerScriptTapHandler", 1);
//       const int handler = toluafix_store_function(L, 2, 0);
//       ScriptHandlerMgr::getInstance()->setObjectHandler(item, handler, kMenuItemTap);
//       return 0;
//   }
//
//   void register_menu_item_extensions(lua_State* L) {
//       binding::extend_class(L, "cc.MenuItem", {
//           {"registerScriptTapHandler", binding::bound<registerScriptTapHandler>},
//           {"unregisterScriptTapHandler", binding::bound<unregisterScriptTapHandler>},
//       });
//   }
//
// The type-tested style tests first and then reads:
//
//   check.types("registerScriptHandler", {binding::is_object("ScriptHandlerMgr"), binding::is_object("cc.Ref"),
//                                         binding::is_function(), binding::is_number()});

#include <initializer_list>

#include <lua.hpp>

#include "manual/lua_type_names.h"

namespace binding {

// The count text of most functions, and its two common variants; a function
// with a text of its own passes that instead.
inline constexpr char kCountText[] = "%s has wrong number of arguments: %d, was expecting %d\n";
inline constexpr char kCountTextBlankBeforeNewline[] = "%s has wrong number of arguments: %d, was expecting %d \n";
inline constexpr char kCountTextBlankAfterNewline[] = "%s has wrong number of arguments: %d, was expecting %d\n ";

// One of tolua++'s type tests of one argument.
struct TypeTest {
    enum class Kind : unsigned char { class_table, object, number, string, text, boolean, table, function, not_nil } kind;
    const char* type;
    bool optional = false;
};
constexpr TypeTest is_class(const char* type) { return {TypeTest::Kind::class_table, type}; }
constexpr TypeTest is_object(const char* type) { return {TypeTest::Kind::object, type}; }
constexpr TypeTest is_number() { return {TypeTest::Kind::number, nullptr}; }
constexpr TypeTest is_string() { return {TypeTest::Kind::string, nullptr}; }
// A string or a number; unlike tolua++'s string test, nil fails as 'string' expected.
constexpr TypeTest is_text() { return {TypeTest::Kind::text, nullptr}; }
constexpr TypeTest is_boolean() { return {TypeTest::Kind::boolean, nullptr}; }
constexpr TypeTest is_table() { return {TypeTest::Kind::table, nullptr}; }
constexpr TypeTest is_function() { return {TypeTest::Kind::function, nullptr}; }
// A trailing argument that may be absent (tolua++'s default flag).
constexpr TypeTest optional(TypeTest test) {
    test.optional = true;
    return test;
}
// tolua++'s nil test, reported as 'value': it tests the position the next test reads too.
constexpr TypeTest is_not_nil() { return {TypeTest::Kind::not_nil, nullptr}; }

// The checks of one call; only bound makes one. Each check that fails ends the
// body and raises its text; `name` is the function's name in that text, read
// after the body has unwound: a literal or a static array, never a local one.
class Checks {
public:
    // The argument count: the stack top minus 1 (position 1 is self or the class table).
    int argc() const { return lua_gettop(L_) - 1; }
    // Exactly `expected` arguments.
    void count(const char* name, int expected, const char* format = kCountText) const;
    // One of `accepted`; the text names `shown`. Gives the count.
    int count_of(const char* name, std::initializer_list<int> accepted, int shown,
                 const char* format = kCountText) const;
    // From `least` to `most`; the text names `shown`. Gives the count.
    int count_between(const char* name, int least, int most, int shown, const char* format = kCountText) const;
    // The text of a count that none of the body's overloads takes.
    [[noreturn]] void wrong_count(const char* name, int shown, const char* format = kCountText) const;
    // Exactly `expected` arguments, for a text that names its function and
    // class itself ("'setMargin' function of LayoutParameter has wrong number
    // of arguments: %d, was expecting %d\n"): only the two counts are formatted.
    void count_in_text(const char* text, int expected) const;

    // Self of the counted style: a live object of `type` or a class derived
    // from it; anything else (nil, a dead object, another class's user datum)
    // raises "invalid 'self' in function '<name>'", before any count check.
    template <class T>
    T* self(const char* type, const char* name) const {
        return object_from_box<T>(self_box(type, name));
    }

    // The type-tested style: tolua++'s tests of positions 1 to n and nothing
    // after them, "#ferror in function '<name>'." on the first that fails. Runs
    // before the body changes the stack: the report reads the failing argument.
    void types(const char* name, std::initializer_list<TypeTest> tests) const;
    // The same tests without raising: an overload that does not take the
    // arguments hands them on to the function it replaced.
    bool accepts(std::initializer_list<TypeTest> tests) const;
    // One test of the value at `index` (negative from the top); the report
    // reads the value there, so it stays on the stack.
    void type_at(const char* name, int index, TypeTest test) const;
    // Its self test: "invalid 'self' in function '<name>'" for a null self.
    template <class T>
    T* tested_self(const char* name) const {
        return object_from_box<T>(tested_self_box(name));
    }
    // A fixed text raised through tolua++'s error report as it is.
    [[noreturn]] void fail(const char* text) const;

private:
    explicit Checks(lua_State* L) : L_(L) {}
    void* self_box(const char* type, const char* name) const;
    void* tested_self_box(const char* name) const;

    lua_State* L_;

    friend int run_bound(lua_State*, int (*)(lua_State*, Checks&));
};

using Body = int (*)(lua_State*, Checks&);

// Runs a body inside a bound call and raises what its checks or the engine
// reported; a null state gives no results.
int run_bound(lua_State* L, Body body);

// The lua_CFunction of a body: the one way a body reaches Lua.
template <Body body>
int bound(lua_State* L) {
    return run_bound(L, body);
}

struct Function {
    const char* name;
    lua_CFunction function;
};

// Sets each row into the class table registered under `luaType`, in order,
// with raw sets; a class whose table is missing gets nothing.
void extend_class(lua_State* L, const char* luaType, std::initializer_list<Function> rows);

struct ClassDeclaration {
    const char* className;
    const char* luaType;
    const char* baseLuaType;
    const char* cppTypeName;  // typeid(Class).name(), or "" for a class left out of the type-name maps
    bool record;
    lua_CFunction collector = nullptr;
};

// A tolua++ variable: scripts read and assign it as a field of an object.
// The getter gets (self, name), the setter (self, value).
struct Property {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
};

// Adds each property to the class table registered under `luaType`, in
// order; a class whose table is missing gets nothing.
void extend_class_properties(lua_State* L, const char* luaType, std::initializer_list<Property> rows);

// Sets the ".collector" that tolua++ calls with a collected user datum of the
// class registered under `luaType`, when that datum was registered for
// collection; a class whose table is missing gets nothing.
void set_class_collector(lua_State* L, const char* luaType, lua_CFunction collector);

// Declares a new class into the module table on the top of the stack, with
// its functions.
void declare_class(lua_State* L, const ClassDeclaration& declaration, std::initializer_list<Function> rows);

// The shape of every module registration: push the global "_G"; when it is a
// table, run the registrations in order (they declare into it); pop it; 1.
int register_into_global_table(lua_State* L, std::initializer_list<int (*)(lua_State*)> registrations);

}  // namespace binding
