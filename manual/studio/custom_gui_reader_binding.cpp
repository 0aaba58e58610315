// The class "ccs.CustomGUIReader", with which a script defines widget classes
// of its own for the UI reader.
#include <string>
#include <typeinfo>

#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/lua_type_names.h"
#include "manual/studio/CustomGUIReader.h"
#include "manual/studio/studio_script_module.h"
#include "manual/tolua_fix.h"

using binding::Checks;

namespace {

constexpr char kCountTextNoNewline[] = "%s has wrong number of arguments: %d, was expecting %d";

int create(lua_State* L, Checks& check) {
    static constexpr char name[] = "ccs.CustomGUIReader:create";
    std::string className;
    // An unreadable class name is treated like a wrong count. Both are turned away before the
    // functions are stored, so no ids are left over.
    if (check.argc() != 3 || !read_std_string(L, 2, &className, name))
        check.wrong_count(name, 3, kCountTextNoNewline);
    // Ids are 0 for values that are not functions. Once create has them, the reader owns both and
    // drops them in its destructor.
    const int createHandler = toluafix_store_function(L, 3, 0);
    const int setPropertiesHandler = toluafix_store_function(L, 4, 0);
    push_object(L, "ccs.CustomGUIReader",
                studio::CustomGUIReader::create(className, createHandler, setPropertiesHandler));
    return 1;
}

}  // namespace

int register_custom_gui_reader_type(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "ccs", 0);
    // Pushes the module's table, into which the class is declared; tolua_endmodule pops it again,
    // so the two calls must stay paired.
    tolua_beginmodule(L, "ccs");
    // The typeid name links the native type to the script name for readers pushed later.
    binding::declare_class(
        L, {"CustomGUIReader", "ccs.CustomGUIReader", "cc.Ref", typeid(studio::CustomGUIReader).name(), true},
        {{"create", binding::bound<create>}});
    tolua_endmodule(L);
    return 1;
}
