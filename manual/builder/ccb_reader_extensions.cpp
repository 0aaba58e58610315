// cc.CCBReader:load and cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed.
#include <string>

#include "engine/builder/CCBAnimationManager.h"
#include "engine/builder/CCBReader.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Node.h"
#include "manual/binding_kit.h"
#include "manual/builder/ccb_script_module.h"
#include "manual/lua_type_names.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"

namespace {

using builder::CCBAnimationManager;
using builder::CCBReader;

// The graph that load's arguments ask for; false, with nothing read, when the
// file name or the parent size does not convert.
bool read_graph(lua_State* L, CCBReader* reader, int argc, engine::Node** root) {
    // Lives in this helper and not in load, so that its destructor has run by the time load pushes
    // the result. An error raised by a long jump would skip that destructor.
    std::string fileName;
    if (!read_std_string(L, 2, &fileName, "cc.CCBReader:load")) return false;
    if (argc == 1) {
        *root = reader->readNodeGraphFromFile(fileName.c_str());
        // True means that the arguments converted, not that a graph was made: the root may still
        // be null if the reader gave none.
        return true;
    }
    engine::Ref* owner = nullptr;
    // Unlike the file name and the size, an owner of another kind does not stop the load; the
    // graph is read with a null owner.
    if (!read_object(L, 3, "cc.Ref", &owner)) owner = nullptr;
    if (argc == 2) {
        *root = reader->readNodeGraphFromFile(fileName.c_str(), owner);
        return true;
    }
    engine::Size parentSize;
    // The size is converted before the reader is called, so a bad third argument leaves the file
    // unread.
    if (!read_size(L, 4, &parentSize, "cc.CCBReader:load")) return false;
    *root = reader->readNodeGraphFromFile(fileName.c_str(), owner, parentSize);
    return true;
}

// load (file name [, owner [, parent size]]); the file name's text is gone
// before the push, which may raise.
int load(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.CCBReader:load";
    const int argc = check.count_between(name, 1, 3, 1);
    auto* reader = check.self<CCBReader>("cc.CCBReader", name);
    engine::Node* root = nullptr;
    // Arguments that do not convert give the script no result at all, which an assignment sees as
    // nil.
    if (!read_graph(L, reader, argc, &root)) return 0;
    push_object(L, "cc.Node", root);
    return 1;
}

int setCallFuncForLuaCallbackNamed(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed";
    check.count(name, 2);
    auto* manager = check.self<CCBAnimationManager>("cc.CCBAnimationManager", name);
    engine::CallFunc* action = nullptr;
    // A value that is not a CallFunc becomes null and is still passed on, under the given name.
    if (!read_object(L, 2, "cc.CallFunc", &action)) action = nullptr;
    // The default covers only an absent argument, which the count check has already ruled out. A
    // present value with no text form, such as a table, still gives null, hence the second test
    // below.
    const char* callbackName = tolua_tostring(L, 3, "");
    manager->setCallFunc(action, callbackName ? callbackName : "");
    return 0;
}

}  // namespace

int register_ccb_reader_extensions(lua_State* L) {
    // Adds to a class that must already be declared, so the automatic bindings have to run first.
    binding::extend_class(L, "cc.CCBReader", {{"load", binding::bound<load>}});
    return 0;
}

int register_ccb_animation_manager_extensions(lua_State* L) {
    binding::extend_class(L, "cc.CCBAnimationManager",
                          {{"setCallFuncForLuaCallbackNamed", binding::bound<setCallFuncForLuaCallbackNamed>}});
    return 0;
}
