#include "manual/gl/gl_node.h"

#include "engine/renderer/Renderer.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"

namespace engine {

GLNode* GLNode::create() {
    auto* node = new GLNode();
    node->autorelease();
    return node;
}

void GLNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    _customCommand.init(_globalZOrder);
    _customCommand.func = [this, transform, flags] { runDrawHandler(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void GLNode::runDrawHandler(const Mat4& transform, uint32_t flags) {
    const int handler =
        ScriptHandlerMgr::getInstance()->findObjectHandler(this, ScriptHandlerMgr::HandlerType::GL_NODE_RENDER);
    if (!handler) return;
    LuaStack* stack = LuaEngine::getInstance()->getStack();
    lua_State* L = stack->getState();
    lua_newtable(L);
    for (int i = 0; i < 16; ++i) {
        stack->pushFloatValue(transform.m[i]);
        lua_rawseti(L, -2, i + 1);
    }
    stack->pushIntValue(static_cast<int>(flags));
    // callHandler leaves the stack where it found it: a frame may run inside a
    // bound call, whose stack must survive.
    stack->callHandler(handler, 2);
}

}  // namespace engine
