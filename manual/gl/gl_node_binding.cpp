// "cc.GLNode": create and setShaderProgram, and the draw-handler functions
// added by register_gl_node_handlers. Written in the type-tested style.
#include <tolua++.h>

#include "engine/renderer/GLProgram.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/gl/gl_bindings.h"
#include "manual/gl/gl_node.h"
#include "manual/gl/gl_node_binding.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

using binding::Checks;
using binding::is_class;
using binding::is_function;
using binding::is_not_nil;
using binding::is_object;
using engine::GLNode;
using engine::ScriptHandlerMgr;

namespace {

// The type list holds one entry because the class itself is argument 1 and the call takes nothing
// else. GLNode::create has already autoreleased the node, so this function keeps no reference of
// its own to give back.
int create(lua_State* L, Checks& check) {
    check.types("create", {is_class("cc.GLNode")});
    push_object(L, "cc.GLNode", GLNode::create());
    return 1;
}

// The entries of the type list follow the stack: the node at index 1, its program at index 2.
int setShaderProgram(lua_State* L, Checks& check) {
    check.types("setShaderProgram", {is_object("cc.GLNode"), is_object("cc.GLProgram")});
    auto* node = check.tested_self<GLNode>("setShaderProgram");
    node->setGLProgram(static_cast<engine::GLProgram*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}

// The function at index 2 is stored under a fresh integer id, and the manager keeps that id under
// GL_NODE_RENDER, the type GLNode::runDrawHandler looks up. The store gives 0 for a value that is
// not a function, and runDrawHandler returns at once on 0.
int registerScriptDrawHandler(lua_State* L, Checks& check) {
    check.types("registerScriptDrawHandler", {is_object("cc.GLNode"), is_not_nil(), is_function()});
    auto* node = static_cast<GLNode*>(tolua_tousertype(L, 1, nullptr));
    // The manager ignores a null node, and would never release an id stored for one.
    if (node)
        ScriptHandlerMgr::getInstance()->setObjectHandler(node, toluafix_store_function(L, 2, 0),
                                                          ScriptHandlerMgr::HandlerType::GL_NODE_RENDER);
    return 0;
}

// Uses the same node and handler type as the registration. GLNode::runDrawHandler looks its
// handler up when the queued command runs, not when it is queued, so clearing also counts for a
// command already waiting.
int unregisterScriptDrawHandler(lua_State* L, Checks& check) {
    check.types("unregisterScriptDrawHandler", {is_object("cc.GLNode")});
    ScriptHandlerMgr::getInstance()->clearObjectHandler(tolua_tousertype(L, 1, nullptr),
                                                        ScriptHandlerMgr::HandlerType::GL_NODE_RENDER);
    return 0;
}

// The collector handed to the class declaration below. It deletes the node outright instead of
// releasing a reference; a null pointer is harmless to delete.
int collect(lua_State* L) {
    delete static_cast<GLNode*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

}  // namespace

int register_gl_node_type(lua_State* L) {
    tolua_usertype(L, "cc.GLNode");
    return 0;
}

void declare_gl_node_class(lua_State* L) {
    // Not recorded in either type-name map: a GL node is pushed under the caller's name.
    binding::declare_class(L, {"GLNode", "cc.GLNode", "cc.Node", "", false, collect},
                           {
                               {"create", binding::bound<create>},
                               {"setShaderProgram", binding::bound<setShaderProgram>},
                           });
}

// The class is found by its name. A null state returns 0 before Lua is touched.
int register_gl_node_handlers(lua_State* L) {
    if (!L) return 0;
    binding::extend_class(L, "cc.GLNode",
                          {
                              {"registerScriptDrawHandler", binding::bound<registerScriptDrawHandler>},
                              {"unregisterScriptDrawHandler", binding::bound<unregisterScriptDrawHandler>},
                          });
    return 1;
}
