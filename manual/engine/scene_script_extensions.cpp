// The hand-written functions of cc.Scene: its 3D physics world, navigation
// mesh and their debug cameras, in the generated style.
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/lua_type_names.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;
using engine::Camera;
using engine::NavMesh;
using engine::Scene;

namespace {

Scene* scene_self(const Checks& check, const char* name) { return check.self<Scene>("cc.Scene", name); }

// An object of `type` or nil (null) at position 2; else the generated-style text.
template <class T>
T* object_or_nil(lua_State* L, const Checks& check, const char* type, const char* failure) {
    T* object = nullptr;
    if (!read_object(L, 2, type, &object)) check.fail(failure);
    return object;
}

int getPhysics3DWorld(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scene:getPhysics3DWorld";
    Scene* scene = scene_self(check, name);
    check.count(name, 0, kCountTextBlankBeforeNewline);
    push_object(L, "cc.Physics3DWorld", scene->getPhysics3DWorld());
    return 1;
}

int setPhysics3DDebugCamera(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scene:setPhysics3DDebugCamera";
    Scene* scene = scene_self(check, name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    // No type test; anything but a camera is no camera, never read as one.
    Camera* camera = nullptr;
    read_object(L, 2, "cc.Camera", &camera);
    scene->setPhysics3DDebugCamera(camera);
    return 0;
}

int setNavMeshDebugCamera(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scene:setNavMeshDebugCamera";
    Scene* scene = scene_self(check, name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    scene->setNavMeshDebugCamera(object_or_nil<Camera>(
        L, check, "cc.Camera", "invalid arguments in function 'lua_engine_Scene_setNavMeshDebugCamera'"));
    lua_settop(L, 1);
    return 1;
}

int setNavMesh(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scene:setNavMesh";
    Scene* scene = scene_self(check, name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    scene->setNavMesh(
        object_or_nil<NavMesh>(L, check, "cc.NavMesh", "invalid arguments in function 'lua_engine_Scene_setNavMesh'"));
    lua_settop(L, 1);
    return 1;
}

int getNavMesh(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scene:getNavMesh";
    Scene* scene = scene_self(check, name);
    check.count(name, 0, kCountTextBlankBeforeNewline);
    push_object(L, "cc.NavMesh", scene->getNavMesh());
    return 1;
}

}  // namespace

void register_scene_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Scene", {
        {"getPhysics3DWorld", bound<getPhysics3DWorld>},
        {"setPhysics3DDebugCamera", bound<setPhysics3DDebugCamera>},
        {"setNavMeshDebugCamera", bound<setNavMeshDebugCamera>},
        {"setNavMesh", bound<setNavMesh>},
        {"getNavMesh", bound<getNavMesh>},
    });
}
