#pragma once

#include <lua.hpp>

namespace tolua_fix_detail {

// The registry tables of the object registry, the handler function table and
// the value root. Each is kept in the registry under its name and also under
// the address of its entry here: a light user data key costs less to look up
// than a name, on every object push, drop and handler call. The entries are
// inline so that every file sees the one address.
struct RegistryTable {
    const char* name;
};
inline constexpr RegistryTable kPtrMapping{"toluafix_refid_ptr_mapping"};
inline constexpr RegistryTable kTypeMapping{"toluafix_refid_type_mapping"};
inline constexpr RegistryTable kFunctionMapping{"toluafix_refid_function_mapping"};
inline constexpr RegistryTable kValueRoot{"tolua_value_root"};

inline void push_registry_table(lua_State* L, const RegistryTable& table) {
    lua_pushlightuserdata(L, const_cast<RegistryTable*>(&table));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

}  // namespace tolua_fix_detail
