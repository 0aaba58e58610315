/*
 * Exposes DrawNode to scripts as a kind of cc.Node that can be created, cleared and blended.
 */
#include "engine/core/DrawNode.h"
#include "engine/lua_bindings/blend_func_bindings.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// The setBlendFunc entry is filled in by hand because it points at a ready-made binding function
// instead of a wrapper from method<>.
const Class draw_node_class = declare<DrawNode>("cc.DrawNode", "cc.Node", {
    function<&DrawNode::create>("create"),
    method<&DrawNode::clear>("clear"),
    {"setBlendFunc", &lua_engine_DrawNode_setBlendFunc, {}},
    method<&DrawNode::getBlendFunc>("getBlendFunc"),
});

}  // namespace bindings::core
