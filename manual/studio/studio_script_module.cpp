#include "manual/studio/studio_script_module.h"

#include <typeinfo>

#include "manual/binding_kit.h"
#include "manual/lua_type_names.h"
#include "manual/studio/CustomGUIReader.h"
#include "manual/tolua_fix.h"
#include "engine/lua_bindings/auto_bindings.h"

int register_custom_gui_reader_type(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "ccs", 0);
    tolua_beginmodule(L, "ccs");
    declare_lua_class(L, "CustomGUIReader", "ccs.CustomGUIReader", "cc.Ref", typeid(studio::CustomGUIReader).name(),
                      true);
    tolua_endmodule(L);
    return 1;
}

int register_studio_script_module(lua_State* L) {
    return binding::register_into_global_table(
        L, {register_studio_auto_bindings, register_csloader_auto_bindings, register_custom_gui_reader_type});
}
