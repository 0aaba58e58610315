/*
 * Declares the Lua classes for 3D sprites, terrain and bundles as constants built at static
 * initialisation, and gathers them into one module.
 */
#include "engine/3d/Bundle3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/3d/Terrain.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine;

// `create` is overloaded, so the cast to a function pointer type picks the form with two strings.
const Class sprite3d_class = declare<Sprite3D>("cc.Sprite3D", "cc.Node", {
    function<overload<Sprite3D* (*)(const std::string&, const std::string&)>(&Sprite3D::create)>(
        "create", defaults("")),
    method<&Sprite3D::setBlendFunc>("setBlendFunc"),
    method<&Sprite3D::getBlendFunc>("getBlendFunc"),
    method<&Sprite3D::getMeshCount>("getMeshCount"),
});

const Class terrain_class = declare<Terrain>("cc.Terrain", "cc.Node", {
    method<&Terrain::getMapWidth>("getMapWidth"),
    method<&Terrain::getMapLength>("getMapLength"),
});

const Class bundle3d_class = declare<Bundle3D>("cc.Bundle3D", "", {});

}  // namespace

// Defined after the classes it points to, because objects in one source file are initialised in
// order.
const Module the_3d_module{"cc", "lua_engine_3d", {&sprite3d_class, &terrain_class, &bundle3d_class}};

}  // namespace bindings
