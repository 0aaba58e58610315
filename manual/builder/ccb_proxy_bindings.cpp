// The class "cc.CCBProxy": the proxy's five functions.
#include <typeinfo>

#include "engine/builder/CCBReader.h"
#include "manual/binding_kit.h"
#include "manual/builder/CCBProxy.h"
#include "manual/builder/ccb_script_module.h"
#include "manual/lua_type_names.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

namespace {

constexpr char kProxyType[] = "cc.CCBProxy";
// The three texts take the same arguments in the same order: function name, count given, count
// expected. They must keep matching the format the checks fill in.
constexpr char kOfProxy[] = "%s function of CCBProxy has wrong number of arguments: %d, was expecting %d\n";
constexpr char kOfProxyTwoBlanks[] = "%s function of CCBProxy  has wrong number of arguments: %d, was expecting %d\n";
constexpr char kLeadingBlank[] = " %s has wrong number of arguments: %d, was expecting %d\n";

// A node argument: any live engine object, else null, so that a value of
// another kind is never taken for a node.
engine::Ref* object_arg(lua_State* L, int index) {
    // A failed read is turned into null instead of an error, which leaves the answer to the proxy:
    // getNodeTypeName then gives null, and setCallback releases the handler.
    engine::Ref* object = nullptr;
    return read_object(L, index, "cc.Ref", &object) ? object : nullptr;
}

int create(lua_State* L, binding::Checks& check) {
    check.count("cc.CCBProxy:create", 0, kOfProxy);
    push_object(L, kProxyType, CCBProxy::create());
    return 1;
}

int createCCBReader(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.CCBProxy:createCCBReader";
    check.count(name, 0, kOfProxyTwoBlanks);
    auto* proxy = check.self<CCBProxy>(kProxyType, name);
    push_object(L, "cc.CCBReader", proxy->createCCBReader());
    return 1;
}

int readCCBFromFile(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.CCBProxy:readCCBFromFile";
    check.count_between(name, 2, 3, 2, kOfProxyTwoBlanks);
    auto* proxy = check.self<CCBProxy>(kProxyType, name);
    // A missing or unconvertible name arrives as null, which the proxy answers with a null node.
    const char* fileName = tolua_tostring(L, 2, nullptr);
    builder::CCBReader* reader = nullptr;
    // A value that is not a reader counts as no reader, so the call yields a null node and raises
    // no type error here.
    if (!read_object(L, 3, "cc.CCBReader", &reader)) reader = nullptr;
    // The default of 1 applies only when the argument is absent: with two arguments the proxy
    // becomes the owner, while an explicit false or nil leaves the graph without one.
    const bool setOwner = tolua_toboolean(L, 4, 1) != 0;
    push_object(L, "cc.Node", proxy->readCCBFromFile(fileName, reader, setOwner));
    return 1;
}

int getNodeTypeName(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.CCBProxy:getNodeTypeName";
    check.count(name, 1, kLeadingBlank);
    auto* proxy = check.self<CCBProxy>(kProxyType, name);
    const char* typeName = proxy->getNodeTypeName(object_arg(L, 2));
    // Null comes back only when the argument was no engine object; an object of an unlisted class
    // still gives a string.
    if (typeName)
        lua_pushstring(L, typeName);
    else
        lua_pushnil(L);
    return 1;
}

int setCallback(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.CCBProxy:setCallback";
    const int argc = check.count_between(name, 2, 3, 2, kLeadingBlank);
    auto* proxy = check.self<CCBProxy>(kProxyType, name);
    engine::Ref* node = object_arg(L, 2);
    // Without a mask the value is 1, which selects control event 0 alone. A menu item ignores it
    // either way.
    const int events = argc == 3 ? truncate_to_int32(tolua_tonumber(L, 4, 0)) : 1;
    // Stored after the count and self checks, so that a rejected call leaves no function reference
    // behind. From here the id belongs to setCallback, which hands it on or releases it.
    const int handler = toluafix_store_function(L, 3, 0);
    proxy->setCallback(node, handler, events);
    return 0;
}

}  // namespace

int register_ccb_proxy_class(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    // Opens the module table that the class is declared into; the matching tolua_endmodule must
    // follow on the same path to keep the Lua stack balanced.
    tolua_beginmodule(L, "cc");
    // Recorded by its native type only: the old-name cast never turns "CCBProxy" into it.
    binding::declare_class(L, {"CCBProxy", kProxyType, "cc.Layer", "", false},
                           {
                               {"create", binding::bound<create>},
                               {"createCCBReader", binding::bound<createCCBReader>},
                               {"readCCBFromFile", binding::bound<readCCBFromFile>},
                               {"getNodeTypeName", binding::bound<getNodeTypeName>},
                               {"setCallback", binding::bound<setCallback>},
                           });
    tolua_endmodule(L);
    // Links the native type name to the Lua class name, so a lookup by a CCBProxy's typeid finds
    // "cc.CCBProxy".
    lua_type_by_cpp_type[typeid(CCBProxy).name()] = kProxyType;
    return 0;
}
