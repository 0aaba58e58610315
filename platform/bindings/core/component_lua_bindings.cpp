#include "manual/component_lua.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

namespace {

// The script constructor: the name as given, no class set-up, autoreleased.
ComponentLua* ComponentLua_new(const std::string& scriptFileName) {
    auto* component = new ComponentLua(scriptFileName);
    component->autorelease();
    return component;
}

}  // namespace

const Class component_lua_class = declare<ComponentLua>("cc.ComponentLua", "cc.Component", {
    function<&ComponentLua::create>("create"),
    function<&ComponentLua_new>("new"),
    method<&ComponentLua::pushScriptTable>("getScriptObject"),
    method<&ComponentLua::update>("update"),
});

}  // namespace bindings::core
