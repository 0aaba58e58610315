/*
 * Copies value trees between the Lua stack and engine::Value containers, in both directions. On
 * the way in, has_value_form decides whether a value is taken, then store_value copies it and
 * recurses through fill_vector and fill_map for tables. A chain of TablePath links, one per table
 * being read, travels down that recursion for can_descend to consult. On the way out,
 * push_storable recurses through push_vector and push_map, which ask storable first.
 */
#include "manual/value_conversions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "manual/table_walk.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

namespace {

// Declared ahead because store_value and the two fills call each other for nested tables.
void fill_vector(lua_State* L, int index, ValueVector& out, const TablePath* path);
template <class Map, class KeyOf>
void fill_map(lua_State* L, int index, Map& out, KeyOf key_of, const TablePath* path);

// Whether the Lua value at `index` has an engine form (a nested table only
// while it can be descended into).
bool has_value_form(lua_State* L, int index, const TablePath* path) {
    switch (lua_type(L, index)) {
        case LUA_TSTRING:
        case LUA_TBOOLEAN:
        case LUA_TNUMBER:
            return true;
        case LUA_TTABLE:
            return can_descend(L, index, path);
        default:
            return false;
    }
}

// Built from pointer and length, so a key with zero bytes inside stays whole.
std::string text_key(const char* text, std::size_t length) { return std::string(text, length); }

// What atoi gives, without its undefined result for texts out of range.
int int_key(const char* text, std::size_t) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

// Stores the Lua value at `index`, which has an engine form, into `slot`. A
// table is filled in place, so nothing with a destructor is alive while a
// metamethod could raise.
void store_value(lua_State* L, int index, Value& slot, const TablePath* path) {
    // Callers ask has_value_form first; a type it refuses would fall to the default case and leave
    // the slot as it was.
    switch (lua_type(L, index)) {
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            slot = Value(std::string(text, length));
            break;
        }
        case LUA_TBOOLEAN:
            slot = Value(lua_toboolean(L, index) != 0);
            break;
        case LUA_TNUMBER:
            slot = Value(static_cast<double>(lua_tonumber(L, index)));
            break;
        case LUA_TTABLE: {
            // The link lives on the C++ stack for as long as the nested fill runs, so a TablePath
            // pointer must not be kept beyond the call.
            const TablePath here{index, path};
            // {10, 20} becomes a vector, while {}, {x = 1} and {[2] = 5} have nothing at 1 and
            // become maps.
            if (element_one_is_nil(L, index)) {
                slot = Value(ValueMap());
                fill_map(L, index, slot.asValueMap(), text_key, &here);
            } else {
                slot = Value(ValueVector());
                fill_vector(L, index, slot.asValueVector(), &here);
            }
            break;
        }
        default:
            break;
    }
}

// Elements without an engine form leave no gap: {1, print, 3} appends 1.0 and 3.0, so later
// positions shift down.
void fill_vector(lua_State* L, int index, ValueVector& out, const TablePath* path) {
    const int length = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= length; ++i) {
        lua_pushnumber(L, i);
        lua_gettable(L, index);
        // An absolute index is needed here, since nested reads push more values and would shift a
        // relative one.
        const int element = lua_gettop(L);
        if (has_value_form(L, element, path)) {
            // The slot is appended before it is filled; the reference stays valid because the
            // nested call grows the slot's own container and not `out`.
            out.emplace_back();
            store_value(L, element, out.back(), path);
        }
        lua_pop(L, 1);
    }
}

// `key_of` turns the key's text into the map's key type. Entries already in `out` stay unless a
// key matches, and when two Lua keys give the same map key, the one visited last wins.
template <class Map, class KeyOf>
void fill_map(lua_State* L, int index, Map& out, KeyOf key_of, const TablePath* path) {
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const int value = lua_gettop(L);
        std::size_t length = 0;
        // The key's text is pushed as a separate value, because lua_next needs the original key
        // unchanged to find the next entry.
        const char* key = has_value_form(L, value, path) ? push_key_text(L, &length) : nullptr;
        if (key) {
            // The map key is made before the pop, while the text is still held on the stack.
            auto& slot = out[key_of(key, length)];
            lua_pop(L, 1);
            store_value(L, value, slot, path);
        }
        // Drops the value, or the refused value, and leaves the key on top for lua_next.
        lua_pop(L, 1);
    }
}

// Containers ask this before pushing a key, so no key is left on the stack without a value to go
// with it.
bool storable(const Value& value) {
    switch (value.getType()) {
        case Value::Type::NONE:
        case Value::Type::BYTE:
        case Value::Type::UNSIGNED:
            return false;
        default:
            return true;
    }
}

// Containers push three values per level of nesting.
constexpr int kNestedPushSlots = 3;

void push_storable(lua_State* L, const Value& value);

template <class Map, class PushKey>
void push_map(lua_State* L, const Map& values, PushKey push_key) {
    lua_createtable(L, 0, 0);
    // When the stack cannot grow, the empty table already pushed stands as the result, so the
    // caller still finds one value.
    if (!lua_checkstack(L, kNestedPushSlots)) return;
    for (const auto& entry : values) {
        if (!storable(entry.second)) continue;
        push_key(L, entry.first);
        push_storable(L, entry.second);
        // With table, key and value on the stack the table is at -3; the call pops the other two.
        lua_rawset(L, -3);
    }
}

void push_text_key(lua_State* L, const std::string& key) { lua_pushstring(L, key.c_str()); }

void push_int_key(lua_State* L, int key) {
    // The longest int text, "-2147483648", takes 11 characters and a terminator, which fits.
    char text[16];
    std::snprintf(text, sizeof text, "%d", key);
    lua_pushstring(L, text);
}

void push_vector(lua_State* L, const ValueVector& values) {
    lua_createtable(L, 0, 0);
    if (!lua_checkstack(L, kNestedPushSlots)) return;
    int next = 1;
    for (const Value& value : values) {
        if (!storable(value)) continue;
        // `next` advances for stored values alone: a vector of 7, a byte and 9 gives {7, 9} at
        // keys 1 and 2.
        lua_pushnumber(L, next++);
        push_storable(L, value);
        lua_rawset(L, -3);
    }
}

void push_storable(lua_State* L, const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            lua_pushinteger(L, value.asInt());
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            lua_pushnumber(L, value.asDouble());
            break;
        case Value::Type::BOOLEAN:
            lua_pushboolean(L, value.asBool());
            break;
        case Value::Type::STRING:
            lua_pushstring(L, value.asString().c_str());
            break;
        case Value::Type::VECTOR:
            push_vector(L, value.asValueVector());
            break;
        case Value::Type::MAP:
            push_map(L, value.asValueMap(), push_text_key);
            break;
        case Value::Type::INT_KEY_MAP:
            push_map(L, value.asIntKeyMap(), push_int_key);
            break;
        // Reached from push_value for the kinds storable refuses; the nil keeps the promise of one
        // pushed value.
        default:
            lua_pushnil(L);
            break;
    }
}

}  // namespace

bool read_value(lua_State* L, int index, Value* out, const char*) {
    if (!L || !out) return false;
    // The path starts empty, as store_value adds the link for a table itself.
    if (has_value_form(L, index, nullptr)) store_value(L, index, *out, nullptr);
    return true;
}

bool read_value_map(lua_State* L, int index, ValueMap* out, const char*) {
    if (!L || !out || !is_lua_table(L, index)) return false;
    // The outermost table is put on the path here, because fill_map is called directly and not
    // through store_value.
    const TablePath here{index, nullptr};
    fill_map(L, index, *out, text_key, &here);
    return true;
}

bool read_value_map_int_key(lua_State* L, int index, ValueMapIntKey* out, const char*) {
    if (!L || !out || !is_lua_table(L, index)) return false;
    const TablePath here{index, nullptr};
    fill_map(L, index, *out, int_key, &here);
    return true;
}

bool read_value_vector(lua_State* L, int index, ValueVector* out, const char*) {
    if (!L || !out || !is_lua_table(L, index)) return false;
    const TablePath here{index, nullptr};
    fill_vector(L, index, *out, &here);
    return true;
}

void push_value(lua_State* L, const Value& value) {
    if (!L) return;
    push_storable(L, value);
}

void push_value_map(lua_State* L, const ValueMap& values) {
    if (!L) return;
    push_map(L, values, push_text_key);
}

void push_value_map_int_key(lua_State* L, const ValueMapIntKey& values) {
    if (!L) return;
    push_map(L, values, push_int_key);
}

void push_value_vector(lua_State* L, const ValueVector& values) {
    if (!L) return;
    push_vector(L, values);
}

bool read_args_as_value_vector(lua_State* L, int count, ValueVector* out) {
    if (!L || !out || count == 0) return false;
    // Arguments past the stack top are absent, not read.
    const int last = count + 1 < lua_gettop(L) ? count + 1 : lua_gettop(L);
    // With a count of 3 and a stack top of 3, `last` is 3 and indices 2 and 3 are read.
    for (int index = 2; index <= last; ++index) {
        // A skipped argument gets no placeholder, so positions in `out` may differ from argument
        // positions.
        if (!has_value_form(L, index, nullptr)) continue;
        out->emplace_back();
        store_value(L, index, out->back(), nullptr);
    }
    return true;
}
