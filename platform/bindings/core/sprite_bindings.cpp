#include "engine/core/Sprite.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class sprite_class = declare<Sprite>("cc.Sprite", "cc.Node", {
    function<overload<Sprite* (*)()>(&Sprite::create), overload<Sprite* (*)(const std::string&)>(&Sprite::create)>(
        "create"),
    method<&Sprite::setBlendFunc>("setBlendFunc"),
    method<&Sprite::getBlendFunc>("getBlendFunc"),
});

}  // namespace bindings::core
