/*
 * Lets scripts attach a Lua function to the events of a cc.Control chosen by a bit mask. Each
 * event bit maps to a handler kind of its own, and the handler manager keeps one id per control
 * and kind. Registering stores the function once and spreads it over the set bits, and
 * unregistering clears by the same mapping.
 */
#include "engine/base/ScriptSupport.h"
#include "engine/extension/Control.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/extension/extension_bindings.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

namespace {

using engine::ScriptHandlerMgr;
using engine::extension::Control;

// Bit i of the control event mask is handler kind 7 + i.
constexpr int kEventBits = 9;
// Relies on the control event kinds being consecutive: bit 0 gives kind 7 and bit 8, the last one,
// gives kind 15.
ScriptHandlerMgr::HandlerType bit_kind(int bit) {
    return static_cast<ScriptHandlerMgr::HandlerType>(static_cast<int>(ScriptHandlerMgr::HandlerType::CONTROL_EVENT_0) +
                                                      bit);
}

// Each set bit gets an id of its own (the lowest the stored one, the others
// copies), so releasing one bit's handler leaves the others calling.
int registerControlEventHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.Control:registerControlEventHandler";
    check.count(name, 2, "%s function of Control has wrong number of arguments: %d, was expecting %d\n");
    auto* control = check.self<Control>("cc.Control", name);
    const int handler = toluafix_store_function(L, 2, 0);
    const int mask = truncate_to_int32(tolua_tonumber(L, 3, 0));
    engine::ScriptEngineProtocol* engine = engine::ScriptEngineManager::getInstance()->getScriptEngine();
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    bool stored = false;
    for (int bit = 0; bit < kEventBits; ++bit) {
        if (!(mask & (1 << bit))) continue;
        // With mask 5, bit 0 takes the stored id and bit 2 takes a copy of it. If the value was no
        // function, handler is 0 and every selected kind is set to 0.
        const int id = !stored ? handler : engine && handler ? engine->copyHandler(handler) : 0;
        handlers->setObjectHandler(control, id, bit_kind(bit));
        stored = true;
    }
    // A mask with none of the nine bits set, such as 0 or 512, gives the id to no kind, so it is
    // dropped here.
    if (!stored && handler && engine) engine->dropHandler(handler);
    return 0;
}

int unregisterControlEventHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.Control:unregisterControlEventHandler";
    check.count(name, 1, "%s function of Control  has wrong number of arguments: %d, was expecting %d\n");
    auto* control = check.self<Control>("cc.Control", name);
    const int mask = truncate_to_int32(tolua_tonumber(L, 2, 0));
    for (int bit = 0; bit < kEventBits; ++bit) {
        if (!(mask & (1 << bit))) continue;
        ScriptHandlerMgr::getInstance()->clearObjectHandler(control, bit_kind(bit));
        // The loop stops after the lowest set bit: mask 6 clears bit 1 and leaves bit 2
        // registered.
        break;
    }
    return 0;
}

}  // namespace

void register_control_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Control", {
        {"registerControlEventHandler", binding::bound<registerControlEventHandler>},
        {"unregisterControlEventHandler", binding::bound<unregisterControlEventHandler>},
    });
}
