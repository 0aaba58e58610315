// "protobuf.c": write messages.
#include "extensions/protobuf/lua_protobuf_types.h"
#include "extensions/protobuf/lua_protobuf_support.h"
#include "extensions/protobuf/pb_wire.h"
#include "extensions/protobuf/pb_wmessage.h"

namespace {

// Raises a Lua error for a missing or null message, so the callers below never go on with a null
// one.
PbWriteMessage* message_arg(lua_State* L) { return static_cast<PbWriteMessage*>(pb_lua_check_handle(L, 1)); }

// The slot of the key's field in the entry of the message's type (the messages this module
// makes carry it), or null: then the key is looked up by its text.
PbLuaFieldSlot* slot_of(const PbWriteMessage* m, const char* key) {
    const auto* entry = static_cast<const PbLuaType*>(m->user);
    return entry ? pb_lua_find_slot(entry, key) : nullptr;
}

// Common end of the integer writers, which differ only in how they widen argument 3 to 64 bits.
// The value is split into two halves: -1 arrives as low 0xFFFFFFFF and high 0xFFFFFFFF, while
// 4294967295 has the same low half and high 0.
void write_integer(lua_State* L, uint64_t value) {
    PbWriteMessage* m = message_arg(L);
    const char* key = pb_lua_check_key(L, 2);
    const auto low = static_cast<uint32_t>(value);
    const auto high = static_cast<uint32_t>(value >> 32);
    if (const PbLuaFieldSlot* slot = slot_of(m, key)) pb_wmessage_integer_field(m, slot->field, low, high);
    else pb_wmessage_integer(m, key, low, high);
}

}  // namespace

int pb_lua_wmessage_new(lua_State* L) {
    auto* env = static_cast<PbEnv*>(pb_lua_check_handle(L, 1));
    // Besides checking, this turns a number into a string in place, so the type lookup by stack
    // index finds a string key.
    luaL_checkstring(L, 2);
    PbLuaType* entry = pb_lua_push_type(L, env, 2);
    PbWriteMessage* m = entry ? pb_wmessage_new_of(entry->type) : nullptr;
    // The entry's user data is held by the registry and not by the message, so this pointer is
    // good only until the environment's types are forgotten.
    if (m) m->user = entry;
    // An unknown type gives a null light user data, not nil.
    lua_pushlightuserdata(L, m);
    return 1;
}

int pb_lua_wmessage_delete(lua_State* L) {
    pb_wmessage_delete(static_cast<PbWriteMessage*>(lua_touserdata(L, 1)));
    return 0;
}

int pb_lua_wmessage_integer(lua_State* L) {
    // A 32-bit integer, sign-extended to 64 bits.
    const int32_t value = pb_lua_to_int32(pb_lua_check_integer(L, 3));
    // Widening through int64_t copies the sign: 3000000000 keeps its low 32 bits as -1294967296,
    // so the high half becomes 0xFFFFFFFF.
    write_integer(L, static_cast<uint64_t>(static_cast<int64_t>(value)));
    return 0;
}

int pb_lua_wmessage_int32(lua_State* L) {
    // The type is tested rather than the pointer, because the value 0 travels as a null light user
    // data.
    if (lua_type(L, 3) != LUA_TLIGHTUSERDATA) return luaL_error(L, "Need a lightuserdata for int32");
    // Zero-extended, unlike the plain integer writer: the handle 0xFFFFFFFF is written as
    // 4294967295.
    write_integer(L, pb_lua_int32_of_handle(lua_touserdata(L, 3)));
    return 0;
}

int pb_lua_wmessage_int64(lua_State* L) {
    switch (lua_type(L, 3)) {
        case LUA_TLIGHTUSERDATA:
            // A handle carries just 32 bits, so the high half is 0; larger or negative values need
            // the string form.
            write_integer(L, pb_lua_int32_of_handle(lua_touserdata(L, 3)));
            return 0;
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* bytes = lua_tolstring(L, 3, &length);
            // The reader takes 8 bytes unconditionally, so the length must be exact.
            if (length != 8) return luaL_error(L, "Need an 8 length string for int64");
            write_integer(L, pb_lua_int64_from_bytes(bytes));
            return 0;
        }
        default:
            return luaL_error(L, "Need an int64 type");
    }
}

int pb_lua_wmessage_int52(lua_State* L) {
    const double number = luaL_checknumber(L, 3);
    // The fraction is cut off toward zero and the range saturates: -1.5 becomes -1, whose two's
    // complement bits are then written.
    write_integer(L, static_cast<uint64_t>(pb_lua_to_int64(number)));
    return 0;
}

int pb_lua_wmessage_uint52(lua_State* L) {
    const double number = luaL_checknumber(L, 3);
    // Rejects -0.5 as well, though it would truncate to 0. NaN compares false, gets through and is
    // written as 0.
    if (number < 0) return luaL_error(L, "negative number : %f passed to unsigned field", number);
    write_integer(L, pb_lua_to_uint64(number));
    return 0;
}

int pb_lua_wmessage_real(lua_State* L) {
    PbWriteMessage* m = message_arg(L);
    const char* key = pb_lua_check_key(L, 2);
    const double value = luaL_checknumber(L, 3);
    if (const PbLuaFieldSlot* slot = slot_of(m, key)) pb_wmessage_real_field(m, slot->field, value);
    else pb_wmessage_real(m, key, value);
    return 0;
}

int pb_lua_wmessage_string(lua_State* L) {
    PbWriteMessage* m = message_arg(L);
    const char* key = pb_lua_check_key(L, 2);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 3, &length);
    // Must precede the casts to int below.
    if (length > kPbMaxBuffer) return luaL_error(L, "Write string error : %s", text);
    const PbLuaFieldSlot* slot = slot_of(m, key);
    const int result = slot ? pb_wmessage_string_field(m, slot->field, text, static_cast<int>(length))
                            : pb_wmessage_string(m, key, text, static_cast<int>(length));
    if (result != 0) return luaL_error(L, "Write string error : %s", text);
    return 0;
}

int pb_lua_wmessage_message(lua_State* L) {
    PbWriteMessage* m = message_arg(L);
    const char* key = pb_lua_check_key(L, 2);
    PbLuaFieldSlot* slot = slot_of(m, key);
    PbWriteMessage* sub = slot ? pb_wmessage_message_field(m, slot->field) : pb_wmessage_message(m, key);
    // Gives the sub-message its own type's entry, so that writes to it can find slots by key
    // address as well. The slot remembers the entry after the first use.
    if (sub && slot) sub->user = pb_lua_sub_type(L, slot);
    lua_pushlightuserdata(L, sub);
    return 1;
}

int pb_lua_wmessage_buffer(lua_State* L) {
    const PbSlice bytes = pb_wmessage_buffer(message_arg(L));
    // No copy is made here, and a light user data keeps nothing alive; the string variant below
    // hands Lua its own copy.
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data));
    lua_pushinteger(L, bytes.length);
    return 2;
}

int pb_lua_wmessage_buffer_string(lua_State* L) {
    const PbSlice bytes = pb_wmessage_buffer(message_arg(L));
    lua_pushlstring(L, bytes.data, static_cast<std::size_t>(bytes.length));
    return 1;
}
