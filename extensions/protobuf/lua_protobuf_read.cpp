// "protobuf.c": decoding into Lua tables, and read messages.
#include <cstring>

#include "extensions/protobuf/lua_protobuf_types.h"
#include "extensions/protobuf/lua_protobuf_support.h"
#include "extensions/protobuf/pb_rmessage.h"

namespace {

// Arrays of repeated fields that a decode keeps on the Lua stack instead of in the scratch
// table s: a message with this many repeated fields or fewer makes no scratch table at all.
constexpr int kHeldArrays = 16;

// Scalar values of one run that wait on the stack before they are stored. A run's array is
// made when the first of them is stored, at the size they need: growing it value by value
// would reallocate it at every power of two.
constexpr int kDeferred = 256;

// Stack room kept above the held arrays for storing one field: its name, its value, a new
// array and its copy, or the call of f for a sub-message.
constexpr int kStoreRoom = 8;

struct DecodeTarget {
    lua_State* L;
    int function;  // f, called for every sub-message
    int table;     // t, receives the fields
    int names;     // the name table of the message type
    PbLuaType* entry;
    int arrays;    // s, field number to the array of a repeated field; nil until one is needed
    // The first arrays sit on the stack from slot arrays + 1 on, one per field number.
    int held;
    int32_t held_numbers[kHeldArrays];
    // While the scalar values of one repeated field follow one another (a packed run), they
    // are pushed on the stack and stored together. Sub-message elements never start a run: f
    // runs script code before each of them, and that code may look at the array.
    int32_t run_number;  // 0 when no run is open
    int run_slot;        // 0 while the run's array is not made yet
    int run_length;      // values already in the array
    int run_pending;     // values waiting on the stack top
    // Element counts of repeated sub-message fields, counted before the decode so that their
    // arrays are made at size: growing one element by element reallocates it at every power
    // of two.
    int counted;
    int32_t counted_numbers[kHeldArrays];
    int counts[kHeldArrays];
};

void count_elements(DecodeTarget& target, PbSlice bytes) {
    const PbLuaType* entry = target.entry;
    for (int i = 0; i < entry->sub_count && target.counted < kHeldArrays; ++i) {
        if (!entry->subs[i].repeated) continue;
        target.counted_numbers[target.counted] = entry->subs[i].number;
        target.counts[target.counted++] = 0;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data);
    const auto size = static_cast<std::size_t>(bytes.length);
    std::size_t offset = 0;
    PbAtom atom;
    // A malformed message is refused by the decode itself; counting stops there.
    while (offset < size && pb_atom_read(data, size, &offset, &atom)) {
        if ((atom.key & 7) != kPbWireLength) continue;
        const auto number = static_cast<int32_t>(atom.key >> 3);
        for (int i = 0; i < target.counted; ++i) {
            if (target.counted_numbers[i] == number) {
                ++target.counts[i];
                break;
            }
        }
    }
}

int counted_size(const DecodeTarget& target, int32_t number) {
    for (int i = 0; i < target.counted; ++i) {
        if (target.counted_numbers[i] == number) return target.counts[i];
    }
    return 0;
}

// Stores the value on the stack top in t under the field's name.
void set_field(const DecodeTarget& target, int32_t number) {
    lua_State* L = target.L;
    pb_lua_push_field_name(L, target.names, number);
    lua_insert(L, -2);
    lua_settable(L, target.table);
}

void push_value(lua_State* L, const DecodeTarget& target, int kind, const char* type_name, const PbValue& v,
                int32_t number) {
    switch (kind & ~kPbKindRepeated) {
        case kPbKindInteger: case kPbKindEnum:
            lua_pushinteger(L, static_cast<int32_t>(pb_low(v)));
            return;
        case kPbKindReal:
            lua_pushnumber(L, v.real);
            return;
        case kPbKindBoolean:
            lua_pushboolean(L, pb_low(v) != 0);
            return;
        case kPbKindString: case kPbKindBytes:
            lua_pushlstring(L, v.slice.data, static_cast<std::size_t>(v.slice.length));
            return;
        case kPbKindMessage:
            lua_pushvalue(L, target.function);
            pb_lua_push_type_name(L, target.names, number);
            pb_lua_expect_sub(L, target.entry, number, lua_gettop(L));
            lua_pushlstring(L, v.slice.data, static_cast<std::size_t>(v.slice.length));
            lua_call(L, 2, 1);
            pb_lua_expect_nothing();
            return;
        case kPbKindFixed64:
            pb_lua_push_int64_bytes(L, v.integer);
            return;
        case kPbKindFixed32:
            pb_lua_push_int32_handle(L, pb_low(v));
            return;
        case kPbKindInt64:
            lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(v.integer)));
            return;
        case kPbKindUint:
            lua_pushnumber(L, static_cast<double>(v.integer));
            return;
        default:
            luaL_error(L, "Unknown type %s", type_name);
    }
}

int held_index(const DecodeTarget& target, int32_t number) {
    for (int i = 0; i < target.held; ++i) {
        if (target.held_numbers[i] == number) return i;
    }
    return -1;
}

// The stack slot of the array of a repeated field, made (and stored in t) on its first value,
// or 0 when the field's array lives in the scratch table s. The value is on the stack top.
int held_slot(DecodeTarget& target, int32_t number) {
    lua_State* L = target.L;
    const int index = held_index(target, number);
    if (index >= 0) return target.arrays + 1 + index;
    if (target.held == kHeldArrays || !lua_checkstack(L, kStoreRoom)) return 0;
    lua_createtable(L, counted_size(target, number), 0);
    lua_insert(L, -2);
    const int slot = lua_gettop(L) - 1;
    target.held_numbers[target.held++] = number;
    lua_pushvalue(L, slot);
    set_field(target, number);
    return slot;
}

// Appends the value on the stack top to the array in the scratch table s.
void append_to_scratch(DecodeTarget& target, int32_t number) {
    lua_State* L = target.L;
    if (lua_isnil(L, target.arrays)) {
        lua_newtable(L);
        lua_replace(L, target.arrays);
    }
    lua_rawgeti(L, target.arrays, number);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawseti(L, target.arrays, number);
        lua_pushvalue(L, -1);
        set_field(target, number);
    }
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 2);
}

// Stores the values waiting on the stack top into the run's array, made here on the run's
// first store. The run stays open.
void store_run(DecodeTarget& target) {
    lua_State* L = target.L;
    const int n = target.run_pending;
    const int base = lua_gettop(L) - n + 1;
    if (target.run_slot == 0) {
        lua_createtable(L, n, 0);
        lua_insert(L, base);
        for (int i = n; i >= 1; --i) lua_rawseti(L, base, i);
        target.held_numbers[target.held++] = target.run_number;
        target.run_slot = base;
        lua_pushvalue(L, base);
        set_field(target, target.run_number);
    } else {
        for (int i = 0; i < n; ++i) {
            lua_pushvalue(L, base + i);
            lua_rawseti(L, target.run_slot, target.run_length + 1 + i);
        }
        lua_settop(L, base - 1);
    }
    target.run_length += n;
    target.run_pending = 0;
}

void close_run(DecodeTarget& target) {
    if (target.run_number == 0) return;
    if (target.run_pending > 0) store_run(target);
    target.run_number = 0;
}

void decode_field(void* user, int kind, const char* type_name, const PbValue* value, int32_t number, const char* field) {
    if (!field) return;
    DecodeTarget& target = *static_cast<DecodeTarget*>(user);
    lua_State* L = target.L;
    if (target.run_number == number && (kind & kPbKindRepeated)) {
        push_value(L, target, kind, type_name, *value, number);
        if (++target.run_pending == kDeferred) store_run(target);
        return;
    }
    close_run(target);
    const bool scalar = (kind & ~kPbKindRepeated) != kPbKindMessage;
    if ((kind & kPbKindRepeated) && scalar) {
        const int index = held_index(target, number);
        if ((index >= 0 || target.held < kHeldArrays) && lua_checkstack(L, kDeferred + 2)) {
            push_value(L, target, kind, type_name, *value, number);
            target.run_number = number;
            target.run_slot = index >= 0 ? target.arrays + 1 + index : 0;
            target.run_length = index >= 0 ? static_cast<int>(lua_objlen(L, target.run_slot)) : 0;
            target.run_pending = 1;
            return;
        }
    }
    if (!(kind & kPbKindRepeated)) {
        // The name goes below the value first: lua_settable takes both from the top.
        pb_lua_push_field_name(L, target.names, number);
        push_value(L, target, kind, type_name, *value, number);
        lua_settable(L, target.table);
        return;
    }
    push_value(L, target, kind, type_name, *value, number);
    const int slot = held_slot(target, number);
    if (slot == 0) {
        append_to_scratch(target, number);
        return;
    }
    lua_rawseti(L, slot, static_cast<int>(lua_objlen(L, slot)) + 1);
}

PbReadMessage* message_arg(lua_State* L) { return static_cast<PbReadMessage*>(pb_lua_check_handle(L, 1)); }

int32_t index_arg(lua_State* L) { return pb_lua_to_int32(luaL_checkinteger(L, 3)); }

uint64_t integer_of(lua_State* L) {
    PbReadMessage* m = message_arg(L);
    const char* key = luaL_checkstring(L, 2);
    uint32_t high = 0;
    const uint32_t low = pb_rmessage_integer(m, key, index_arg(L), &high);
    return pb_make64(low, high);
}

}  // namespace

int pb_lua_decode(lua_State* L) {
    auto* env = static_cast<PbEnv*>(pb_lua_check_handle(L, 1));
    luaL_checktype(L, 2, LUA_TFUNCTION);
    luaL_checktype(L, 3, LUA_TTABLE);
    const char* type_name = luaL_checkstring(L, 4);  // a number becomes its text in place
    PbSlice bytes;
    const bool usable = pb_lua_to_bytes(L, 5, true, &bytes);
    PbLuaType* entry = pb_lua_push_decode_type(L, env, 4, type_name);
    const int names = lua_gettop(L);
    lua_pushnil(L);
    DecodeTarget target{L, 2, 3, names, entry, names + 1, 0, {}, 0, 0, 0, 0, 0, {}, {}};
    int result = -1;
    if (!usable) {
        env->last_error = "decode context error";
    } else if (!entry) {
        env->last_error = "Proto not found";
    } else {
        if (entry->repeated_subs) count_elements(target, bytes);
        // By the type's own name, which the environment finds by its address without hashing it.
        result = pb_decode(env, entry->type->name, bytes, decode_field, &target);
    }
    close_run(target);
    lua_pushboolean(L, result >= 0);
    return 1;
}

int pb_lua_rmessage_new(lua_State* L) {
    auto* env = static_cast<PbEnv*>(pb_lua_check_handle(L, 1));
    const char* type_name = luaL_checkstring(L, 2);
    PbSlice bytes;
    if (!pb_lua_to_bytes(L, 3, false, &bytes)) {
        env->last_error = "rmessage decode context error";
        return 0;
    }
    // The read message keeps its own copy of the bytes: the script's string may go away.
    PbReadMessage* m = pb_rmessage_new(env, type_name, bytes, true);
    if (!m) return 0;
    lua_pushlightuserdata(L, m);
    return 1;
}

int pb_lua_rmessage_delete(lua_State* L) {
    pb_rmessage_delete(static_cast<PbReadMessage*>(lua_touserdata(L, 1)));
    return 0;
}

int pb_lua_rmessage_integer(lua_State* L) {
    lua_pushinteger(L, static_cast<int32_t>(integer_of(L)));
    return 1;
}

int pb_lua_rmessage_int32(lua_State* L) {
    pb_lua_push_int32_handle(L, static_cast<uint32_t>(integer_of(L)));
    return 1;
}

int pb_lua_rmessage_int64(lua_State* L) {
    pb_lua_push_int64_bytes(L, integer_of(L));
    return 1;
}

int pb_lua_rmessage_int52(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(integer_of(L))));
    return 1;
}

int pb_lua_rmessage_uint52(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(integer_of(L)));
    return 1;
}

int pb_lua_rmessage_real(lua_State* L) {
    PbReadMessage* m = message_arg(L);
    const char* key = luaL_checkstring(L, 2);
    lua_pushnumber(L, pb_rmessage_real(m, key, index_arg(L)));
    return 1;
}

int pb_lua_rmessage_string(lua_State* L) {
    PbReadMessage* m = message_arg(L);
    const char* key = luaL_checkstring(L, 2);
    int length = 0;
    const char* text = pb_rmessage_string(m, key, pb_lua_to_int32(lua_tointeger(L, 3)), &length);
    lua_pushlstring(L, text, static_cast<std::size_t>(length));
    return 1;
}

int pb_lua_rmessage_message(lua_State* L) {
    PbReadMessage* m = message_arg(L);
    const char* key = luaL_checkstring(L, 2);
    lua_pushlightuserdata(L, pb_rmessage_message(m, key, pb_lua_to_int32(lua_tointeger(L, 3))));
    return 1;
}

int pb_lua_rmessage_size(lua_State* L) {
    PbReadMessage* m = message_arg(L);
    lua_pushinteger(L, pb_rmessage_size(m, luaL_checkstring(L, 2)));
    return 1;
}
