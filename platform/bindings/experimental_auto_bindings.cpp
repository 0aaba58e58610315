/*
 * Exposes tile maps and their layers to Lua as a module of two class tables. Scripts make a map
 * with create and reach its layers through getLayer; the layer table binds no creator of its own.
 */
#include "engine/experimental/TMXLayer.h"
#include "engine/experimental/TMXTiledMap.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine::experimental;

const Class tmx_layer_class = declare<TMXLayer>("ccexp.TMXLayer", "cc.Node", {
    method<&TMXLayer::getLayerName>("getLayerName"),
    method<&TMXLayer::getLayerSize>("getLayerSize"),
});
const Class tmx_tiled_map_class = declare<TMXTiledMap>("ccexp.TMXTiledMap", "cc.Node", {
    function<&TMXTiledMap::create>("create"),
    method<&TMXTiledMap::getLayer>("getLayer"),
    method<&TMXTiledMap::getMapSize>("getMapSize"),
});

}  // namespace

const Module experimental_module{"ccexp", "lua_engine_experimental", {&tmx_layer_class, &tmx_tiled_map_class}};

}  // namespace bindings
