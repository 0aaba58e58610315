#pragma once

// The module's view of the message types of an environment, made once per type and kept in
// the registry until the environment goes: Lua strings of the names of a type's fields and
// referenced types, and its fields found by the address of their names' Lua strings. Those
// strings stay alive as long as the slots that hold their addresses (a registration remakes
// both together), so a key at the same address is the same string: no text is compared, and
// no field name is hashed per value when decoding.
#include <cstdint>

#include <lua.hpp>

#include "extensions/protobuf/pb_schema.h"

struct PbLuaType;

struct PbLuaFieldSlot {
    const char* key;       // the text of the name's Lua string; null for an empty slot
    const PbField* field;  // the field the type's own lookup answers for the name
    PbLuaType* sub;        // a message field's type, once asked for
};

// A message field's type by field number, for decoding.
struct PbLuaSub {
    int32_t number;
    bool repeated;
    const char* name;      // the text of the type name's string in the name table
    PbLuaType* entry;      // once asked for
};

// Lives as long as the environment's entries: scripts' write messages keep its address.
struct PbLuaType {
    PbMessageType* type;
    int names;              // registry reference of the name table
    PbLuaFieldSlot* slots;  // open addressing by key address
    uint32_t mask;          // slot count - 1
    int shift;              // 64 - log2 of the slot count
    PbLuaSub* subs;
    int sub_count;
    bool repeated_subs;     // whether any of the subs is repeated
};

// Finds the type named by the string at `name`; pushes two values. Null (after pushing) when
// `env` has no such type.
PbLuaType* pb_lua_push_type(lua_State* L, const PbEnv* env, int name);

// The same for decoding, ending with the type's name table (nil when there is no type) on
// the stack top; `text` is the string's. The type that pb_lua_expect_sub announced is found
// without a lookup.
PbLuaType* pb_lua_push_decode_type(lua_State* L, const PbEnv* env, int name, const char* text);

// While a decode hands a sub-message of the message field `number` of `entry` to the script
// (whose type name, at `name`, is likely to come straight back to pb_lua_push_decode_type):
// between these two calls.
void pb_lua_expect_sub(lua_State* L, PbLuaType* entry, int32_t number, int name);
void pb_lua_expect_nothing();

// The name table holds the names of the declared fields under their numbers, and those of
// the types that message fields refer to under -1 - number: decoded field numbers lie in
// [0, 2^29).
inline void pb_lua_push_field_name(lua_State* L, int names, int32_t number) { lua_rawgeti(L, names, number); }
inline void pb_lua_push_type_name(lua_State* L, int names, int32_t number) { lua_rawgeti(L, names, -1 - number); }

// Where the search for a key's slot starts: a hash of the string's address.
inline uint32_t pb_lua_home_slot(const PbLuaType* entry, const char* key) {
    return static_cast<uint32_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9e3779b97f4a7c15ull) >> entry->shift);
}

// The slot of the field whose name's Lua string has the text `key`, or null (the key may
// still name a field through a string the entry does not hold: ask the type then).

inline PbLuaFieldSlot* pb_lua_find_slot(const PbLuaType* entry, const char* key) {
    for (uint32_t i = pb_lua_home_slot(entry, key);; i = (i + 1) & entry->mask) {
        PbLuaFieldSlot* slot = entry->slots + i;
        if (slot->key == key) return slot;
        if (!slot->key) return nullptr;
    }
}

// The entry of the type a message field's slot refers to, made on first use.
PbLuaType* pb_lua_sub_type(lua_State* L, PbLuaFieldSlot* slot);

// Remakes the name tables and slots of `env`'s entries after a registration, which may have
// added or renamed fields; the entries stay where they are.
void pb_lua_refresh_types(lua_State* L, const PbEnv* env);

// Drops the entries of `env` before the environment is freed (its address may be reused).
void pb_lua_forget_types(lua_State* L, const PbEnv* env);
