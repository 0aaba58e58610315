/*
 * Turns a module's declaration tables into Lua tables of closures. Types are registered first,
 * then each class is declared inside the module table and filled with its members. Each closure
 * carries the FunctionInfo and default values that the call code later reads back as upvalues, so
 * the order in which they are pushed is a contract between the two.
 */
#include "platform/bindings/binding_table.h"

#include <cstring>

#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

const char* class_name(const char* luaType) {
    const char* dot = std::strrchr(luaType, '.');
    return dot ? dot + 1 : luaType;
}

void push_default(lua_State* L, const DefaultValue& value) {
    switch (value.kind) {
        case DefaultValue::Kind::Boolean:
            lua_pushboolean(L, value.number != 0);
            break;
        case DefaultValue::Kind::Number:
            lua_pushnumber(L, value.number);
            break;
        case DefaultValue::Kind::Text:
            lua_pushstring(L, value.text);
            break;
        // A nil default still takes up an upvalue, which keeps the positions of the others right.
        case DefaultValue::Kind::Nil:
            lua_pushnil(L);
            break;
    }
}

// The closure of one member: its FunctionInfo, then its default values.
void push_member(lua_State* L, const Module& module, const Class& c, const Member& m) {
    // Lua owns this block and the closure keeps it alive as upvalue 1; being plain pointers and an
    // int, it needs no finalizer.
    auto* info = static_cast<FunctionInfo*>(lua_newuserdata(L, sizeof(FunctionInfo)));
    *info = {module.prefix, c.luaType, m.name, m.defaults.count};
    for (int i = 0; i < m.defaults.count; ++i) push_default(L, m.defaults.values[i]);
    lua_pushcclosure(L, m.entry, 1 + m.defaults.count);
}

}  // namespace

int register_module(lua_State* L, const Module& module) {
    declare_class_names();
    toluafix_open(L);
    for (const Class* c : module.classes) tolua_usertype(L, c->luaType);
    tolua_module(L, module.module, 0);
    tolua_beginmodule(L, module.module);
    for (const Class* c : module.classes) {
        const char* name = class_name(c->luaType);
        declare_lua_class(L, name, c->luaType, c->base, c->cppType, c->record, c->collector);
        tolua_beginmodule(L, name);
        for (const Member& m : c->members) {
            lua_pushstring(L, m.name);
            push_member(L, module, *c, m);
            // The table lies under the name and the closure, hence -3; a repeated name replaces
            // the earlier member.
            lua_rawset(L, -3);
        }
        tolua_endmodule(L);
    }
    tolua_endmodule(L);
    return 1;
}

}  // namespace bindings
