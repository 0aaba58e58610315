// cc.CSLoader's timeline creator, and its node creator that reports every
// node it makes to a Lua function.
#include <string>

#include "engine/core/Node.h"
#include "engine/studio/ActionTimeline.h"
#include "engine/studio/CSLoader.h"
#include "manual/conversions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/studio/script_handler_ref.h"
#include "manual/studio/studio_script_functions.h"
#include "manual/studio/studio_script_module.h"

using binding::bound;
using binding::Checks;
using engine::CSLoader;

namespace {

constexpr char kCountTextNoNewline[] = "%s has wrong number of arguments: %d, was expecting %d";

// Holds a bare id and releases nothing, unlike a ScriptHandlerRef; createNode settles what becomes
// of the handler once loading is over.
struct csloader_node_callback {
    int handler;
    void operator()(engine::Ref* object) const {
        if (object) call_handler_with_object(handler, object, "cc.Ref");
    }
};

}  // namespace

namespace studio_script {

int createTimeline(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.CSLoader:createTimeline";
    check.count(name, 1, binding::kCountTextBlankAfterNewline);
    std::string file;
    // An unreadable file name ends the call with no result at all, not with nil.
    if (!read_std_string(L, 2, &file, name)) return 0;
    push_object(L, "ccs.ActionTimeline", CSLoader::createTimeline(file));
    return 1;
}

int createNode(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.CSLoader:createNode";
    const int argc = check.argc();
    std::string file;
    // The count is tested first, so position 2 is read only after the count is accepted. An
    // unreadable file name is reported through the same wrong-count message.
    if ((argc != 1 && argc != 2) || !read_std_string(L, 2, &file, name))
        check.wrong_count(name, 1, kCountTextNoNewline);
    if (argc == 1) {
        push_object(L, "cc.Node", CSLoader::createNode(file));
        return 1;
    }
    // A value that is not a function gives 0, and call_handler_with_object then returns without
    // calling anything.
    const int handler = toluafix_store_function(L, 3, 0);
    // The callback goes in before the node exists, so the handler can be tied to the node only
    // after this call.
    engine::Node* node = CSLoader::createNode(file, csloader_node_callback{handler});
    // A stored handler takes one of two ways: it is attached to the node, or dropped at once when
    // loading gave none. With id 0 neither branch runs.
    if (node && handler)
        engine::ScriptHandlerMgr::getInstance()->appendCustomHandler(node, handler);
    else if (handler)
        toluafix_drop_function(L, handler);  // no node to go with
    push_object(L, "cc.Node", node);
    return 1;
}

}  // namespace studio_script

// Extends a class declared elsewhere; register_studio_script_module lists
// register_csloader_auto_bindings earlier for that reason.
int register_csloader_script_extensions(lua_State* L) {
    binding::extend_class(L, "cc.CSLoader", {
        {"createTimeline", bound<studio_script::createTimeline>},
        {"createNode", bound<studio_script::createNode>},
    });
    return 0;
}
