/*
 * Runs binding bodies and turns their failed checks into Lua errors without jumping over live C++
 * objects. A check throws a Failure, run_bound catches a copy of it and closes the bound call, and
 * only then does raise hand it to Lua. The type checks share one walk over the argument positions,
 * whether they throw or just answer. The registration helpers find a class table in the registry
 * by its Lua type name and leave the stack as they found it.
 */
#include "manual/binding_kit.h"

#include <cstdio>

#include "manual/bound_call.h"

namespace binding {

namespace {

// What a failed check raises, in plain values: it outlives the body that threw it.
struct Failure {
    // Decides which fields are set: the two count kinds use `format`, `count` and `shown`, `types`
    // uses `error` and `text`, and `text` uses `text` alone. The others stay uninitialized, so
    // raise must read only those of its kind.
    enum class Kind : unsigned char { count, named_count, types, text } kind;
    const char* format;
    const char* name;
    int count;
    int shown;
    tolua_Error error;
    // snprintf cuts longer messages to 191 characters and the closing zero.
    char text[192];
};

[[noreturn]] void throw_count(const char* name, int count, int shown, const char* format,
                              Failure::Kind kind = Failure::Kind::count) {
    Failure failure;
    failure.kind = kind;
    failure.format = format;
    failure.name = name;
    failure.count = count;
    failure.shown = shown;
    throw failure;
}

// Gives the failure back instead of throwing it, so the `throw` stands in the caller and visibly
// ends its path.
template <class... Args>
Failure text_failure(const char* format, Args... args) {
    Failure failure;
    failure.kind = Failure::Kind::text;
    std::snprintf(failure.text, sizeof failure.text, format, args...);
    return failure;
}

// Each call below leaves by a Lua error and does not return, so the breaks are never reached. It
// must run outside the body's try block, when no object with a destructor is left to skip.
[[noreturn]] void raise(lua_State* L, Failure& failure) {
    switch (failure.kind) {
    case Failure::Kind::count:
        luaL_error(L, failure.format, failure.name, failure.count, failure.shown);
        break;
    case Failure::Kind::named_count:
        // The function's name is already part of the format here, so passing `name` as well would
        // shift the arguments against the %d fields.
        luaL_error(L, failure.format, failure.count, failure.shown);
        break;
    case Failure::Kind::types:
        tolua_error(L, failure.text, &failure.error);
        break;
    case Failure::Kind::text:
        // tolua++ reads the error record only for a text starting with '#', so a plain text needs
        // none.
        tolua_error(L, failure.text, nullptr);
        break;
    }
    __builtin_unreachable();
}

bool passes(lua_State* L, int index, const TypeTest& test, tolua_Error* err) {
    const int def = test.optional ? 1 : 0;
    switch (test.kind) {
    case TypeTest::Kind::class_table: return tolua_isusertable(L, index, test.type, def, err);
    case TypeTest::Kind::object: return tolua_isusertype(L, index, test.type, def, err);
    case TypeTest::Kind::number: return tolua_isnumber(L, index, def, err);
    case TypeTest::Kind::string: return tolua_isstring(L, index, def, err);
    case TypeTest::Kind::text:
        // tolua++'s string test accepts nil, so nil is refused here and the record filled by hand.
        // That holds for an optional text too: it may be absent, but not an explicit nil.
        if (lua_isnil(L, index)) {
            err->index = index;
            err->array = 0;
            err->type = "string";
            return false;
        }
        return tolua_isstring(L, index, def, err);
    case TypeTest::Kind::boolean: return tolua_isboolean(L, index, def, err);
    case TypeTest::Kind::table: return tolua_istable(L, index, def, err);
    case TypeTest::Kind::function: return toluafix_check_function(L, index, "LUA_FUNCTION", def, err);
    // Negated because tolua_isvaluenil answers true for nil, which is the failing case here.
    case TypeTest::Kind::not_nil: return !tolua_isvaluenil(L, index, err);
    }
    return false;
}

// tolua++'s tests of positions 1 to n and nothing after them; the record of the first that fails.
bool all_pass(lua_State* L, std::initializer_list<TypeTest> tests, tolua_Error* err) {
    const int top = lua_gettop(L);
    int index = 1;
    bool ok = true;
    for (const TypeTest& test : tests) {
        ok = passes(L, index, test, err);
        if (!ok) break;
        // A not-nil test shares its position with the test after it: object, not_nil, number look
        // at positions 1, 2 and 2, and the end test then looks at 3.
        if (test.kind != TypeTest::Kind::not_nil) ++index;
    }
    ok = ok && tolua_isnoobj(L, index, err);
    // tolua++'s object test leaves values behind for a user datum of no class.
    lua_settop(L, top);
    return ok;
}

[[noreturn]] void throw_types(const char* name, const tolua_Error& err) {
    Failure failure;
    failure.kind = Failure::Kind::types;
    failure.error = err;
    // The leading "#f" makes tolua_error add the argument's position, its actual type and the
    // expected one.
    std::snprintf(failure.text, sizeof failure.text, "#ferror in function '%s'.", name);
    throw failure;
}

}  // namespace

void Checks::count(const char* name, int expected, const char* format) const {
    const int n = argc();
    if (n != expected) throw_count(name, n, expected, format);
}

int Checks::count_of(const char* name, std::initializer_list<int> accepted, int shown, const char* format) const {
    const int n = argc();
    for (const int count : accepted)
        if (count == n) return n;
    // `shown` is only for the message: with {1, 2} accepted and 1 shown, a call with 3 arguments
    // reads "3, was expecting 1".
    throw_count(name, n, shown, format);
}

int Checks::count_between(const char* name, int least, int most, int shown, const char* format) const {
    const int n = argc();
    if (n < least || n > most) throw_count(name, n, shown, format);
    return n;
}

void Checks::wrong_count(const char* name, int shown, const char* format) const {
    throw_count(name, argc(), shown, format);
}

void Checks::count_in_text(const char* text, int expected) const {
    const int n = argc();
    if (n != expected) throw_count(nullptr, n, expected, text, Failure::Kind::named_count);
}

void* Checks::self_box(const char* type, const char* name) const {
    // The class is tested first because tolua_tousertype only unpacks the pointer, whatever the
    // type. A failed test and a null pointer both end in the throw below.
    if (is_usertype_arg(L_, 1, type, 0))
        if (void* box = tolua_tousertype(L_, 1, nullptr)) return box;
    throw text_failure("invalid 'self' in function '%s'", name);
}

void Checks::types(const char* name, std::initializer_list<TypeTest> tests) const {
    tolua_Error err;
    if (!all_pass(L_, tests, &err)) throw_types(name, err);
}

bool Checks::accepts(std::initializer_list<TypeTest> tests) const {
    tolua_Error err;
    // The error record is dropped and all_pass restores the stack top, so the arguments can still
    // be handed on unchanged.
    return all_pass(L_, tests, &err);
}

void Checks::type_at(const char* name, int index, TypeTest test) const {
    tolua_Error err;
    if (!passes(L_, index, test, &err)) throw_types(name, err);
}

void* Checks::tested_self_box(const char* name) const {
    // Looks for a null pointer only; the class of self has to be tested beforehand through
    // `types`.
    if (void* box = tolua_tousertype(L_, 1, nullptr)) return box;
    throw text_failure("invalid 'self' in function '%s'", name);
}

// Passing the text through "%s" keeps any percent sign in it from being taken as a format at this
// step.
void Checks::fail(const char* text) const { throw text_failure("%s", text); }

int run_bound(lua_State* L, Body body) {
    if (!L) return 0;
    Failure failure;
    bool failed = false;
    int results = 0;
    engine::bound_call_enter();
    try {
        Checks checks(L);
        results = body(L, checks);
    } catch (const Failure& caught) {
        // Copied out because the exception object ends with the handler, while the error may be
        // raised only after it.
        failure = caught;
        failed = true;
    }
    // Comes before raise, which would skip it and leave the depth one too high. If an engine
    // assertion is pending, this call does not return, so the assertion is reported instead of the
    // failed check.
    engine::bound_call_leave(L);
    if (failed) raise(L, failure);
    return results;
}

void extend_class(lua_State* L, const char* luaType, std::initializer_list<Function> rows) {
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        for (const Function& row : rows) {
            lua_pushstring(L, row.name);
            lua_pushcfunction(L, row.function);
            // Table, name and function lie at -3, -2 and -1. An existing entry of the same name is
            // replaced.
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

void extend_class_properties(lua_State* L, const char* luaType, std::initializer_list<Property> rows) {
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // tolua_variable adds to the table on top of the stack, so the class table stays there for the
    // whole loop.
    if (lua_istable(L, -1))
        for (const Property& row : rows) tolua_variable(L, row.name, row.get, row.set);
    lua_pop(L, 1);
}

void set_class_collector(lua_State* L, const char* luaType, lua_CFunction collector) {
    lua_pushstring(L, luaType);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, ".collector");
        lua_pushcfunction(L, collector);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

void declare_class(lua_State* L, const ClassDeclaration& declaration, std::initializer_list<Function> rows) {
    declare_lua_class(L, declaration.className, declaration.luaType, declaration.baseLuaType,
                      declaration.cppTypeName, declaration.record, declaration.collector);
    // Needs the class declared just before: it pushes that class's table, which makes the
    // functions land there and not in the enclosing module.
    tolua_beginmodule(L, declaration.className);
    for (const Function& row : rows) tolua_function(L, row.name, row.function);
    tolua_endmodule(L);
}

int register_into_global_table(lua_State* L, std::initializer_list<int (*)(lua_State*)> registrations) {
    lua_getfield(L, LUA_GLOBALSINDEX, "_G");
    // The registrations' own results are ignored, and each must leave the global table on top for
    // the next one.
    if (lua_type(L, -1) == LUA_TTABLE)
        for (auto* registration : registrations) registration(L);
    lua_pop(L, 1);
    return 1;
}

}  // namespace binding
