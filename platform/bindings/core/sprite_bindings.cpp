/*
 * Exposes sprites and sprite batches to scripts as kinds of cc.Node, with their textures and blend
 * functions.
 */
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/lua_bindings/blend_func_bindings.h"
#include "engine/renderer/Texture2D.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// The forms of create differ in argument count: none, a string, or a string with a Rect. The
// setter for the blend function is a ready-made binding function, not a method<> wrapper.
const Class sprite_class = declare<Sprite>("cc.Sprite", "cc.Node", {
    function<overload<Sprite* (*)()>(&Sprite::create),
             overload<Sprite* (*)(const std::string&)>(&Sprite::create),
             overload<Sprite* (*)(const std::string&, const Rect&)>(&Sprite::create)>("create"),
    {"setBlendFunc", &lua_engine_Sprite_setBlendFunc, {}},
    method<&Sprite::getBlendFunc>("getBlendFunc"),
    method<&Sprite::getTexture>("getTexture"),
    method<&Sprite::setTexture>("setTexture"),
    method<&Sprite::getTextureRect>("getTextureRect"),
});

// When a script leaves out the last argument of create, the table supplies 29.
const Class sprite_batch_node_class = declare<SpriteBatchNode>("cc.SpriteBatchNode", "cc.Node", {
    function<&SpriteBatchNode::create>("create", defaults(29)),
    {"setBlendFunc", &lua_engine_SpriteBatchNode_setBlendFunc, {}},
    method<&SpriteBatchNode::getBlendFunc>("getBlendFunc"),
    method<&SpriteBatchNode::getTexture>("getTexture"),
});

}  // namespace bindings::core
