// "protobuf.c": environments, schema registration and queries, and the collector object.
#include "extensions/protobuf/lua_protobuf_types.h"
#include "extensions/protobuf/lua_protobuf_support.h"
#include "extensions/protobuf/pb_pattern.h"
#include "extensions/protobuf/pb_rmessage.h"
#include "extensions/protobuf/pb_wire.h"

namespace {

// Names the metatable in the Lua registry; luaL_checkudata compares against it, so other user data
// is refused as a collector.
const char kCollectorMeta[] = "protobuf.c collector";

// Frees an environment and what scripts handed to it when the collector is collected.
struct Collector {
    PbEnv* env;
    int pattern_count;
    int pattern_capacity;
    PbPattern** patterns;
    int rmessage_count;
    int rmessage_capacity;
    PbReadMessage** rmessages;
};

// Grows by doubling, 4 to 8 to 16, so the capacity must never be 0 here: doubling would leave it
// at 0 and the write would land outside the list. Callers ensure this by testing the list pointer
// first.
template <typename T>
void append(T**& list, int& count, int& capacity, T* item) {
    if (count == capacity) {
        capacity *= 2;
        list = static_cast<T**>(pb_realloc(list, sizeof(T*) * static_cast<std::size_t>(capacity)));
    }
    list[count++] = item;
}

// Runs as the __gc metamethod. Patterns and read messages are deleted before the environment, and
// the final reset leaves empty counts and null lists, so later additions to this collector are
// ignored.
int collect(lua_State* L) {
    auto* c = static_cast<Collector*>(luaL_checkudata(L, 1, kCollectorMeta));
    for (int i = 0; i < c->pattern_count; ++i) pb_pattern_delete(c->patterns[i]);
    for (int i = 0; i < c->rmessage_count; ++i) pb_rmessage_delete(c->rmessages[i]);
    pb_free(c->patterns);
    pb_free(c->rmessages);
    // Must precede the deletion: the registry keys the types table by the environment's address,
    // which a later allocation may reuse.
    if (c->env) pb_lua_forget_types(L, c->env);
    pb_env_delete(c->env);
    *c = Collector{nullptr, 0, 0, nullptr, 0, 0, nullptr};
    return 0;
}

PbEnv* env_arg(lua_State* L) { return static_cast<PbEnv*>(pb_lua_check_handle(L, 1)); }

}  // namespace

int pb_lua_env_new(lua_State* L) {
    lua_pushlightuserdata(L, pb_env_new());
    return 1;
}

int pb_lua_env_register(lua_State* L) {
    PbEnv* env = env_arg(L);
    std::size_t length = 0;
    const char* bytes = luaL_checklstring(L, 2, &length);
    int result = 1;
    // Checked before the length is narrowed to 32 bits. An oversized input keeps the initial
    // result of 1 and so ends in the same error as a failed registration.
    if (length <= kPbMaxBuffer) {
        result = pb_env_register(env, PbSlice{bytes, static_cast<int32_t>(length)});
        // Runs whatever the result, and before luaL_error, which never returns here.
        pb_lua_refresh_types(L, env);
    } else {
        env->last_error = "register open google.protobuf.FileDescriptorSet fail";
    }
    if (result != 0) return luaL_error(L, "register fail");
    return 0;
}

int pb_lua_env_type(lua_State* L) {
    // Pads a missing field argument with nil, so that index 3 is valid below.
    lua_settop(L, 3);
    PbEnv* env = env_arg(L);
    const char* message = luaL_checkstring(L, 2);
    const char* field = lua_tostring(L, 3);
    const char* type_name = nullptr;
    const int kind = pb_env_field_kind(env, message, field, &type_name);
    // Without a field name the answer is a single boolean instead of a kind number.
    if (!field) {
        lua_pushboolean(L, kind == -1);
        return 1;
    }
    lua_pushinteger(L, kind);
    // The repeated flag is masked off only for this test, so a repeated message field also returns
    // its type name, while the number already pushed keeps the flag.
    const int base = kind & ~kPbKindRepeated;
    if ((base == kPbKindEnum || base == kPbKindMessage) && type_name) {
        lua_pushstring(L, type_name);
        return 2;
    }
    return 1;
}

int pb_lua_env_enum_id(lua_State* L) {
    PbEnv* env = env_arg(L);
    const char* enum_name = luaL_checkstring(L, 2);
    const char* value_name = luaL_checkstring(L, 3);
    const int32_t id = pb_env_enum_id(env, enum_name, value_name);
    // Returning no values makes the call yield nil in an assignment.
    if (id == -1) return 0;
    lua_pushinteger(L, id);
    return 1;
}

int pb_lua_last_error(lua_State* L) {
    lua_pushstring(L, pb_env_take_error(env_arg(L)));
    return 1;
}

int pb_lua_gc(lua_State* L) {
    auto* env = static_cast<PbEnv*>(lua_touserdata(L, 1));
    // The collector is Lua-owned memory. Its fields are filled in before the metatable is
    // attached, so collect can never see uninitialised pointers; the lists stay null until they
    // are allocated.
    auto* c = static_cast<Collector*>(lua_newuserdata(L, sizeof(Collector)));
    *c = Collector{env, 0, 4, nullptr, 0, 4, nullptr};
    // True only on the first call in a Lua state, so __gc is installed once and later collectors
    // share the metatable.
    if (luaL_newmetatable(L, kCollectorMeta)) {
        lua_pushcfunction(L, collect);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    // Allocated once the collector can free them.
    c->patterns = static_cast<PbPattern**>(pb_malloc(sizeof(PbPattern*) * 4));
    c->rmessages = static_cast<PbReadMessage**>(pb_malloc(sizeof(PbReadMessage*) * 4));
    return 1;
}

int pb_lua_add_pattern(lua_State* L) {
    auto* c = static_cast<Collector*>(luaL_checkudata(L, 1, kCollectorMeta));
    auto* pattern = static_cast<PbPattern*>(lua_touserdata(L, 2));
    // A null pattern is ignored, as is any pattern once collect has cleared the list. Otherwise
    // the collector takes over deleting it, so nothing else may free it.
    if (pattern && c->patterns) append(c->patterns, c->pattern_count, c->pattern_capacity, pattern);
    return 0;
}

int pb_lua_add_rmessage(lua_State* L) {
    auto* c = static_cast<Collector*>(luaL_checkudata(L, 1, kCollectorMeta));
    auto* message = static_cast<PbReadMessage*>(lua_touserdata(L, 2));
    // Read messages follow the same ownership rule as patterns: once appended, they are deleted by
    // collect.
    if (message && c->rmessages) append(c->rmessages, c->rmessage_count, c->rmessage_capacity, message);
    return 0;
}
