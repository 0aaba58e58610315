#include "manual/extension/extension_script_extensions.h"

#include "manual/extension/extension_bindings.h"

int register_extension_script_extensions(lua_State* L) {
    if (!L) return 0;
    register_scroll_view_extensions(L);
    register_table_view_extensions(L);
    return 0;
}
