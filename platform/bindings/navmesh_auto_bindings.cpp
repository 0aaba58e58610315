#include "engine/navmesh/NavMesh.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

const Class nav_mesh_class = declare<engine::NavMesh>("cc.NavMesh", "cc.Ref", {
    function<&engine::NavMesh::create>("create"),
    method<&engine::NavMesh::setDebugDrawEnable>("setDebugDrawEnable"),
    method<&engine::NavMesh::isDebugDrawEnabled>("isDebugDrawEnabled"),
});

}  // namespace

const Module navmesh_module{"cc", "lua_engine_navmesh", {&nav_mesh_class}};

}  // namespace bindings
