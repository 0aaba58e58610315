#include "manual/deprecated/deprecated_bindings.h"

#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

namespace {

struct DeprecatedClass {
    const char* name;
    const char* base;
};

// Declared straight into the global table, under their old names, in none of the type-name maps.
const DeprecatedClass kGlobalClasses[] = {
    {"CCPoint", ""}, {"CCRect", ""}, {"CCSize", ""}, {"CCArray", "CCObject"}, {"CCString", "cc.Ref"},
};

struct LabelClass {
    const char* name;
    const char* luaType;
};

// The old label classes, in the module "cc".
const LabelClass kLabelClasses[] = {{"LabelBMFont", "cc.LabelBMFont"}, {"LabelTTF", "cc.LabelTTF"}};

}  // namespace

int register_deprecated_bindings(lua_State* L) {
    toluafix_open(L);
    for (const DeprecatedClass& c : kGlobalClasses) declare_lua_class(L, c.name, c.name, c.base, "", false);
    for (const LabelClass& label : kLabelClasses) {
        tolua_module(L, "cc", 0);
        tolua_beginmodule(L, "cc");
        declare_lua_class(L, label.name, label.luaType, "cc.Node", "", false);
        tolua_endmodule(L);
    }
    return 0;
}

int register_deprecated_script_extensions(lua_State*) { return 0; }
