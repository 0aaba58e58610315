// The Lua class "cc.ComponentLua", declared by the script runtime itself
// once the engine's core classes (its base "cc.Component" among them) exist.
#include "manual/component_lua_binding.h"

#include <string>
#include <typeinfo>

#include "manual/binding_kit.h"
#include "manual/component_lua.h"
#include "manual/scalar_conversions.h"

using engine::ComponentLua;

namespace {

// The script file's name, read as the engine's generated bindings read a text.
std::string script_name(lua_State* L, binding::Checks& check, const char* function) {
    std::string name;
    // A name that does not convert is reported under the calling function's text, so create and
    // new share this reader but fail with their own messages.
    if (!read_std_string(L, 2, &name)) check.fail(function);
    return name;
}

int create(lua_State* L, binding::Checks& check) {
    check.count("cc.ComponentLua:create", 1, binding::kCountTextBlankBeforeNewline);
    const std::string name = script_name(L, check, "invalid arguments in function 'lua_engine_ComponentLua_create'");
    // A script that fails to load still gives the caller an object here; its callbacks then simply
    // do nothing.
    push_object(L, "cc.ComponentLua", ComponentLua::create(name));
    return 1;
}

// The script constructor: the name as given, no class set-up, autoreleased.
int construct(lua_State* L, binding::Checks& check) {
    check.count("cc.ComponentLua:new", 1, binding::kCountTextBlankBeforeNewline);
    const std::string name = script_name(L, check, "invalid arguments in function 'lua_engine_ComponentLua_new'");
    // The name is not switched between ".lua" and ".luac" as create does, so it must match an
    // existing file. The registry table needs no set-up here because storing the script's table
    // makes it on demand.
    auto* component = new ComponentLua(name);
    // Hands the creation reference to the autorelease pool, so the object does not outlive its
    // users once the script side lets go.
    component->autorelease();
    push_object(L, "cc.ComponentLua", component);
    return 1;
}

int getScriptObject(lua_State* L, binding::Checks& check) {
    auto* component = check.self<ComponentLua>("cc.ComponentLua", "cc.ComponentLua:getScriptObject");
    check.count("cc.ComponentLua:getScriptObject", 0, binding::kCountTextBlankBeforeNewline);
    // The method's return value is of no use here: it leaves the table, or nil, on the stack, and
    // that is the single result returned to Lua.
    component->pushScriptTable();
    return 1;
}

int update(lua_State* L, binding::Checks& check) {
    auto* component = check.self<ComponentLua>("cc.ComponentLua", "cc.ComponentLua:update");
    check.count("cc.ComponentLua:update", 1, binding::kCountTextBlankBeforeNewline);
    double delta = 0;
    if (!read_number(L, 2, &delta)) check.fail("invalid arguments in function 'lua_engine_ComponentLua_update'");
    // Takes the same path as an engine update, so the script's own "update" runs with the time
    // narrowed to float.
    component->update(static_cast<float>(delta));
    // Cuts the stack back to the component itself, which becomes the result and allows calls to be
    // chained.
    lua_settop(L, 1);
    return 1;
}

}  // namespace

int register_component_lua_binding(lua_State* L) {
    // The module "cc" is made or reopened before the class goes into it; the base "cc.Component"
    // must be known by then.
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    binding::declare_class(L, {"ComponentLua", "cc.ComponentLua", "cc.Component", typeid(ComponentLua).name(), true},
                           {
                               {"create", binding::bound<create>},
                               {"new", binding::bound<construct>},
                               {"getScriptObject", binding::bound<getScriptObject>},
                               {"update", binding::bound<update>},
                           });
    tolua_endmodule(L);
    return 1;
}
