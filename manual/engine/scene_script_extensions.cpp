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

// The scene's object, pushed as `type`.
template <class T>
struct Getter {
    // Serves both as the name for the self check and as the function name in the argument count
    // error.
    const char* name;
    const char* type;
    T* (Scene::*get)() const;
};

// A chained setter of an object of `type` or nil (null) at position 2; for
// anything else the generated-style text `failure`.
template <class T>
struct Setter {
    const char* name;
    const char* type;
    const char* failure;
    void (Scene::*set)(T*);
};

// The descriptor is a template argument, so each one yields a separate function with the plain
// signature that bound wraps, and no data has to be carried at run time. This requires descriptors
// with static storage, such as the constants below.
template <const auto& getter>
int get_object(lua_State* L, Checks& check) {
    Scene* scene = scene_self(check, getter.name);
    check.count(getter.name, 0, kCountTextBlankBeforeNewline);
    push_object(L, getter.type, (scene->*getter.get)());
    return 1;
}

// T is named separately because the type of the descriptor reference depends on it; both must name
// the same class.
template <class T, const Setter<T>& setter>
int set_object(lua_State* L, Checks& check) {
    Scene* scene = scene_self(check, setter.name);
    check.count(setter.name, 1, kCountTextBlankBeforeNewline);
    T* object = nullptr;
    // A nil argument passes this test and leaves the pointer null, so the setter is called with
    // null and no error is raised.
    if (!read_object(L, 2, setter.type, &object)) check.fail(setter.failure);
    (scene->*setter.set)(object);
    // Drops the value and leaves the scene at index 1 as the only result. That is what allows
    // scene:setNavMesh(mesh):getNavMesh().
    lua_settop(L, 1);
    return 1;
}

// These descriptors are bound by reference at compile time, so they have to stay constexpr objects
// at namespace scope. The pointer to member fixes which Scene function runs.
constexpr Getter<engine::Physics3DWorld> kGetPhysics3DWorld{"cc.Scene:getPhysics3DWorld", "cc.Physics3DWorld",
                                                            &Scene::getPhysics3DWorld};
constexpr Getter<NavMesh> kGetNavMesh{"cc.Scene:getNavMesh", "cc.NavMesh", &Scene::getNavMesh};
constexpr Setter<Camera> kSetNavMeshDebugCamera{"cc.Scene:setNavMeshDebugCamera", "cc.Camera",
                                                "invalid arguments in function 'lua_engine_Scene_setNavMeshDebugCamera'",
                                                &Scene::setNavMeshDebugCamera};
constexpr Setter<NavMesh> kSetNavMesh{"cc.Scene:setNavMesh", "cc.NavMesh",
                                      "invalid arguments in function 'lua_engine_Scene_setNavMesh'", &Scene::setNavMesh};

// Written out because it differs from set_object in two ways: a value of the wrong type raises no
// error, and nothing is returned, so the call cannot be chained.
int setPhysics3DDebugCamera(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scene:setPhysics3DDebugCamera";
    Scene* scene = scene_self(check, name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    // No type test; anything but a camera is no camera, never read as one.
    Camera* camera = nullptr;
    // The result is ignored on purpose: the setter runs in either case, with the camera or with
    // null.
    read_object(L, 2, "cc.Camera", &camera);
    scene->setPhysics3DDebugCamera(camera);
    return 0;
}

}  // namespace

// Each entry pairs the Lua name with its own instance of the templates above, so a new plain
// getter or setter needs only a descriptor and a line here.
void register_scene_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Scene", {
        {"getPhysics3DWorld", bound<get_object<kGetPhysics3DWorld>>},
        {"setPhysics3DDebugCamera", bound<setPhysics3DDebugCamera>},
        {"setNavMeshDebugCamera", bound<set_object<Camera, kSetNavMeshDebugCamera>>},
        {"setNavMesh", bound<set_object<NavMesh, kSetNavMesh>>},
        {"getNavMesh", bound<get_object<kGetNavMesh>>},
    });
}
