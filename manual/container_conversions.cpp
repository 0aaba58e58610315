/*
 * Copies arrays and string maps between Lua tables and standard containers. The array readers
 * share one walk that puts each element on the stack top and lets a small taker decide whether to
 * append it; the array pushers share one loop that numbers elements from 1. Maps have their own
 * walk because their keys must be turned into text without disturbing the traversal. The functions
 * keep no state between calls, and the stack discipline is shared: a taker leaves the stack height
 * unchanged, while a push helper adds exactly one value.
 */
#include "manual/container_conversions.h"

#include <cstdint>
#include <type_traits>

#include <tolua++.h>

#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"
#include "manual/table_walk.h"

namespace {

// Walks elements 1 to the table's length; `take` looks at the element on the
// stack top and appends it when it has the wanted form. A record reader that
// fails clears `ok`, after which nothing more is appended.
template <class Vector, class Take>
bool read_array_elements(lua_State* L, int index, Vector* out, Take take) {
    // The index is checked against the top before the table test. It must be absolute, since the
    // pushes below would shift a relative one.
    if (!L || !out || index > lua_gettop(L) || !is_lua_table(L, index)) return false;
    bool ok = true;
    const int length = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= length; ++i) {
        lua_pushnumber(L, i);
        lua_gettable(L, index);
        // The element's position is passed as an absolute index too, so a record reader may push
        // values while reading its fields.
        take(L, lua_gettop(L), *out, ok);
        lua_pop(L, 1);
    }
    return ok;
}

template <class Vector>
void take_number(lua_State* L, int element, Vector& out, bool&) {
    // Lua also counts a numeric string as a number here, so "12" is taken as 12; other values are
    // skipped without making the read fail.
    if (!lua_isnumber(L, element)) return;
    const double number = lua_tonumber(L, element);
    using Element = typename Vector::value_type;
    if constexpr (std::is_same_v<Element, float>)
        out.push_back(static_cast<float>(number));
    else if constexpr (std::is_same_v<Element, int>)
        out.push_back(truncate_to_int32(number));
    else
        out.push_back(static_cast<Element>(static_cast<uint32_t>(truncate_to_int32(number)) & 0xFFFFu));
}

template <class Record, bool (*read)(lua_State*, int, Record*, const char*)>
void take_record(lua_State* L, int element, std::vector<Record>& out, bool& ok) {
    // An element that is no table is skipped and leaves the result true; only a table whose fields
    // do not read makes the whole read fail.
    if (!lua_istable(L, element)) return;
    Record record;
    const bool read_ok = read(L, element, &record, "");
    // Once false it stays false: later elements are still read but not appended, while those
    // appended before the failure remain in the output.
    ok = ok && read_ok;
    if (ok) out.push_back(record);
}

template <class Vector, class Push>
void push_array_elements(lua_State* L, const Vector& values, Push push) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    int next = 1;
    for (const auto& value : values) {
        lua_pushnumber(L, next++);
        // The helper must push exactly one value, because the raw set below expects the key and
        // value right above the table.
        push(L, value);
        lua_rawset(L, -3);
    }
}

// The int, float and unsigned short elements all widen to double without loss, so one helper
// serves the three.
void push_number(lua_State* L, double value) { lua_pushnumber(L, value); }

}  // namespace

bool read_string_vector(lua_State* L, int index, std::vector<std::string>* out, const char*) {
    return read_array_elements(L, index, out, [](lua_State* S, int element, std::vector<std::string>& texts, bool&) {
        // Numbers pass this test as well and are stored as text. Any conversion in place touches
        // only the stack copy, not the table's element.
        if (!lua_isstring(S, element)) return;
        // The empty string is appended first and then filled in place, which saves a temporary
        // copy.
        texts.emplace_back();
        read_std_string(S, element, &texts.back());
    });
}

bool read_int_vector(lua_State* L, int index, std::vector<int>* out, const char*) {
    return read_array_elements(L, index, out, take_number<std::vector<int>>);
}

bool read_float_vector(lua_State* L, int index, std::vector<float>* out, const char*) {
    return read_array_elements(L, index, out, take_number<std::vector<float>>);
}

bool read_ushort_vector(lua_State* L, int index, std::vector<unsigned short>* out, const char*) {
    return read_array_elements(L, index, out, take_number<std::vector<unsigned short>>);
}

bool read_vec2_vector(lua_State* L, int index, std::vector<engine::Vec2>* out, const char*) {
    return read_array_elements(L, index, out, take_record<engine::Vec2, read_vec2>);
}

bool read_vec3_vector(lua_State* L, int index, std::vector<engine::Vec3>* out, const char*) {
    return read_array_elements(L, index, out, take_record<engine::Vec3, read_vec3>);
}

bool read_v3f_c4b_t2f_vector(lua_State* L, int index, std::vector<engine::V3F_C4B_T2F>* out, const char*) {
    return read_array_elements(L, index, out, take_record<engine::V3F_C4B_T2F, read_v3f_c4b_t2f>);
}

void push_string_vector(lua_State* L, const std::vector<std::string>& values) {
    push_array_elements(L, values, [](lua_State* S, const std::string& text) { lua_pushstring(S, text.c_str()); });
}

void push_int_vector(lua_State* L, const std::vector<int>& values) { push_array_elements(L, values, push_number); }

void push_float_vector(lua_State* L, const std::vector<float>& values) {
    push_array_elements(L, values, push_number);
}

void push_ushort_vector(lua_State* L, const std::vector<unsigned short>& values) {
    push_array_elements(L, values, push_number);
}

void push_vec3_vector(lua_State* L, const std::vector<engine::Vec3>& values) {
    push_array_elements(L, values, push_vec3);
}

bool read_string_map(lua_State* L, int index, std::map<std::string, std::string>* out, const char*) {
    if (!L || !out || index > lua_gettop(L) || !is_lua_table(L, index)) return false;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        std::size_t keyLength = 0;
        // The key is turned into text on a copy, since converting a numeric key in place would
        // confuse lua_next. Keys 10 and "10" thus end as the same text, and the one walked last
        // keeps its value.
        const char* key = lua_isstring(L, -1) ? push_key_text(L, &keyLength) : nullptr;
        if (key) {
            // The value sits below the key copy; converting it in place is harmless to the walk.
            std::size_t valueLength = 0;
            // With the key copy on top, the value is at -2; the test above has made sure that it
            // has a text form.
            const char* value = lua_tolstring(L, -2, &valueLength);
            (*out)[std::string(key, keyLength)] = std::string(value, valueLength);
            lua_pop(L, 1);
        }
        // Drops the value and keeps the original key, from which lua_next continues.
        lua_pop(L, 1);
    }
    return true;
}

void push_string_map(lua_State* L, const std::map<std::string, std::string>& values) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    for (const auto& entry : values) {
        // Keys and values are pushed with their lengths, so zero bytes inside a text survive.
        lua_pushlstring(L, entry.first.data(), entry.first.size());
        lua_pushlstring(L, entry.second.data(), entry.second.size());
        lua_rawset(L, -3);
    }
}
