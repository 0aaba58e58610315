// The module "utils" inside "cc": a screen capture that answers a Lua
// function once, and the child searches by name. No function tests its count.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Utils.h"
#include "engine/core/Node.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/core_script_extensions.h"
#include "manual/lua_engine.h"
#include "manual/one_shot_handler.h"

using binding::bound;
using binding::Checks;
using engine::Node;

namespace {

// The function is read from index 2 and the file name from index 3, so index 1 is left to the
// table of a colon call.
int captureScreen(lua_State* L, Checks&) {
    // The handler runs once, with (success, path).
    auto handler = std::make_shared<OneShotHandler>(toluafix_store_function(L, 2, 0));
    const std::string filename = read_text_or_empty(L, 3, "");
    engine::utils::captureScreen(
        [handler](bool succeeded, const std::string& path) {
            // The callback uses the engine's own stack instead of L. The two pushes must stay in
            // this order and match the count given to run.
            engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
            stack->pushBooleanValue(succeeded);
            stack->pushStringValue(path.c_str(), static_cast<int>(path.size()));
            handler->run(2);
        },
        filename);
    return 0;
}

// Anything but a live node is no node: its search finds nothing.
Node* node_at(lua_State* L, int index) {
    Node* node = nullptr;
    return read_object(L, index, "cc.Node", &node) ? node : nullptr;
}

// The class name is looked up from the node, so a search result need not be pushed as a plain
// cc.Node. findChild passes null here when it has no node to return.
void push_node(lua_State* L, Node* node) { push_object(L, lua_type_name_of(node, "cc.Node"), node); }

int findChildren(lua_State* L, Checks&) {
    Node* node = node_at(L, 2);
    const std::string name = read_text_or_empty(L, 3, "");
    // The engine's search takes a reference, so a missing node must not reach it; the script then
    // gets an empty table, not nil.
    const std::vector<Node*> found = node ? engine::utils::findChildren(*node, name) : std::vector<Node*>();
    lua_createtable(L, static_cast<int>(found.size()), 0);
    int next = 1;
    for (Node* child : found) {
        // Skipped entries do not advance next, which keeps the table free of holes.
        if (!child) continue;
        push_node(L, child);
        lua_rawseti(L, -2, next++);
    }
    return 1;
}

// Arguments start at index 1 here, one lower than in findChildren, so a script calls this with a
// dot: cc.utils.findChild(node, name).
int findChild(lua_State* L, Checks&) {
    Node* node = node_at(L, 1);
    const std::string name = read_text_or_empty(L, 2, "");
    push_node(L, node ? engine::utils::findChild(node, name) : nullptr);
    return 1;
}

}  // namespace

int register_utils_module(lua_State* L) {
    if (!L) return 0;
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    // The functions are added to the module opened last, so utils is opened inside cc and each
    // beginmodule needs its own endmodule.
    tolua_beginmodule(L, "cc");
    tolua_module(L, "utils", 0);
    tolua_beginmodule(L, "utils");
    tolua_function(L, "captureScreen", bound<captureScreen>);
    tolua_function(L, "findChildren", bound<findChildren>);
    tolua_function(L, "findChild", bound<findChild>);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}
