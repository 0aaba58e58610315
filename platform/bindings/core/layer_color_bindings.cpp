/*
 * Exposes the coloured layer and the layer switcher to scripts, both as kinds of cc.Layer.
 */
#include "engine/core/LayerColor.h"
#include "engine/core/LayerMultiplex.h"
#include "engine/lua_bindings/blend_func_bindings.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// The three forms of create differ in argument count: none, a colour, or a colour with two floats.
// A colour with a single float matches none of them.
const Class layer_color_class = declare<LayerColor>("cc.LayerColor", "cc.Layer", {
    function<overload<LayerColor* (*)()>(&LayerColor::create),
             overload<LayerColor* (*)(const Color4B&)>(&LayerColor::create),
             overload<LayerColor* (*)(const Color4B&, float, float)>(&LayerColor::create)>("create"),
    {"setBlendFunc", &lua_engine_LayerColor_setBlendFunc, {}},
    method<&LayerColor::getBlendFunc>("getBlendFunc"),
});

const Class layer_multiplex_class = declare<LayerMultiplex>("cc.LayerMultiplex", "cc.Layer", {
    method<&LayerMultiplex::switchTo>("switchTo"),
});

}  // namespace bindings::core
