#include "manual/lua_type_names.h"

TypeNameMap lua_type_by_cpp_type;
TypeNameMap lua_type_by_class_name;
std::uint64_t lua_class_declaration_count = 0;

void declare_lua_class(lua_State* L, const char* className, const char* luaType, const char* baseLuaType,
                       const char* cppTypeName, bool record, lua_CFunction collector) {
    ++lua_class_declaration_count;
    tolua_usertype(L, luaType);
    tolua_cclass(L, className, luaType, baseLuaType, collector);
    if (!record) return;
    lua_type_by_cpp_type[cppTypeName] = luaType;
    lua_type_by_class_name[className] = luaType;
}

bool is_usertype_arg(lua_State* L, int index, const char* type, int allowAbsent) {
    // tolua++'s test leaves values behind for a user datum whose metatable is no
    // class of its own (a file handle, say): put the top back.
    const int top = lua_gettop(L);
    tolua_Error err;
    const bool ok = tolua_isusertype(L, index, type, allowAbsent, &err) != 0;
    lua_settop(L, top);
    return ok;
}
