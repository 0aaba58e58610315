#include "platform/bindings/binding_table.h"

#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

namespace bindings {

Module::Class& Module::addClass(const char* luaType, const char* base, const char* cppType,
                                std::initializer_list<Member> members, bool record) {
    Class& c = _classes.emplace_back();
    c.luaType = luaType;
    const std::size_t dot = c.luaType.rfind('.');
    c.className = dot == std::string::npos ? c.luaType : c.luaType.substr(dot + 1);
    c.base = base;
    c.cppType = cppType;
    c.record = record;
    c.members.assign(members.begin(), members.end());
    for (const Member& m : c.members) {
        const std::string binding = _prefix + "_" + c.className + "_" + m.name;
        c.infos.push_back({c.luaType + ":" + m.name, c.luaType, "#ferror in function '" + binding + "'.",
                           "invalid 'cobj' in function '" + binding + "'",
                           "invalid arguments in function '" + binding + "'"});
    }
    return c;
}

void Module::registerInto(lua_State* L) const {
    toluafix_open(L);
    for (const Class& c : _classes) tolua_usertype(L, c.luaType.c_str());
    tolua_module(L, _module.c_str(), 0);
    tolua_beginmodule(L, _module.c_str());
    for (const Class& c : _classes) {
        declare_lua_class(L, c.className.c_str(), c.luaType.c_str(), c.base.c_str(), c.cppType.c_str(), c.record);
        tolua_beginmodule(L, c.className.c_str());
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            lua_pushstring(L, c.members[i].name);
            lua_pushlightuserdata(L, const_cast<FunctionInfo*>(&c.infos[i]));
            lua_pushcclosure(L, c.members[i].entry, 1);
            lua_rawset(L, -3);
        }
        tolua_endmodule(L);
    }
    tolua_endmodule(L);
}

}  // namespace bindings
