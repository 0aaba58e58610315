/*
 * Puts native values on top of the Lua state's stack, as call arguments or table fields.
 * pushTaggedValue picks the push that fits a LuaValue's kind; for tables and lists it and the
 * container pushes call each other, so nested data is followed all the way down. makeFixedSlot
 * works on the anchor thread's stack instead.
 */
#include "manual/lua_stack.h"

#include "manual/tolua_fix.h"

namespace engine {

void LuaStack::pushIntValue(int value) { lua_pushinteger(state, value); }

void LuaStack::pushFloatValue(float value) { lua_pushnumber(state, value); }

// Passes through lua_Number, normally a double, so a whole number beyond 2^53 can be rounded.
void LuaStack::pushLongValue(long value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }

void LuaStack::pushBooleanValue(bool value) { lua_pushboolean(state, value); }

// Zero bytes inside the text are kept; a length of 0 or less pushes an empty string.
void LuaStack::pushStringValue(const char* text, int length) {
    lua_pushlstring(state, text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

void LuaStack::pushStringValue(const char* text) { lua_pushstring(state, text); }

int LuaStack::makeFixedSlot(lua_State* thread, const char* text) {
    // Room for the new slot and for the two values a handler call puts above it.
    if (!lua_checkstack(thread, 3)) return 0;
    lua_pushstring(thread, text);
    // The top is the new slot, so nothing temporary may lie above the slots here. With slots 1 and
    // 2 taken, the first fixed string gets 3.
    const int slot = lua_gettop(thread);
    // Keeps the pointer itself, which fixedSlot compares by address, so the text must outlive this
    // list.
    fixedStrings.emplace_back(text, slot);
    return slot;
}

void LuaStack::pushNilValue() { lua_pushnil(state); }

void LuaStack::pushObjectValue(Ref* object, const char* typeName) {
    if (!object) {
        lua_pushnil(state);
        return;
    }
    toluafix_push_object(state, static_cast<int>(object->_ID), &object->_luaID, object, typeName);
}

void LuaStack::pushTaggedValue(const LuaValue& value) {
    switch (value.getKind()) {
        case LuaValue::Int:
            pushIntValue(value.getInt());
            break;
        case LuaValue::Float:
            pushFloatValue(value.getFloat());
            break;
        case LuaValue::Boolean:
            pushBooleanValue(value.getBoolean());
            break;
        case LuaValue::String:
            pushStringValue(value.getString().c_str());
            break;
        case LuaValue::Table:
            pushValueTable(value.getTable());
            break;
        case LuaValue::List:
            pushValueList(value.getList());
            break;
        case LuaValue::Object:
            pushObjectValue(value.getObject(), value.getObjectLuaType().c_str());
            break;
    }
}

// An object value under a type no class was declared for pushes nothing; such
// an entry is left out instead of shifting the table's keys and values.
void LuaStack::pushValueTable(const LuaValueTable& table) {
    lua_createtable(state, 0, 0);
    for (const auto& [key, value] : table) {
        lua_pushstring(state, key.c_str());
        const int keyIndex = lua_gettop(state);
        pushTaggedValue(value);
        if (lua_gettop(state) == keyIndex)
            lua_pop(state, 1);
        else
            lua_rawset(state, -3);
    }
}

void LuaStack::pushValueList(const LuaValueList& list) {
    lua_createtable(state, 0, 0);
    int index = 1;
    for (const LuaValue& value : list) {
        const int top = lua_gettop(state);
        pushTaggedValue(value);
        // The index advances only after a push: if the second of three values pushes nothing, the
        // others land at 1 and 2.
        if (lua_gettop(state) > top) lua_rawseti(state, -2, index++);
    }
}

}  // namespace engine
