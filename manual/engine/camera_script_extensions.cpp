// The hand-written functions of the cameras: cc.Camera's unproject, from a
// screen point and a depth back into the world, and cc.OrbitCamera's
// spherical coordinates of its eye.
#include "engine/core/Camera.h"
#include "engine/core/OrbitCamera.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/view_class_extensions.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;
using engine::Vec3;

namespace {

// Offers two forms: a single point, or a viewport size, a point and a destination. Both push the
// resulting world position as one value.
int unproject(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Camera:unproject";
    engine::Camera* camera = check.self<engine::Camera>("cc.Camera", name);
    const int argc = check.count_of(name, {1, 3}, 3, kCountTextBlankBeforeNewline);
    Vec3 point;
    if (argc == 1) {
        // A bad point raises an error here, whereas a bad argument in the longer form below just
        // returns no results.
        if (!read_vec3(L, 2, &point)) check.fail("invalid arguments in function 'lua_engine_Camera_unproject'");
        push_vec3(L, camera->unproject(point));
        return 1;
    }
    engine::Size viewport;
    Vec3 destination;
    // The destination must read as a Vec3 even though it only seeds the output variable. The
    // script gets the answer as the return value, and its own table at position 4 is not written
    // here.
    if (!read_size(L, 2, &viewport) || !read_vec3(L, 3, &point) || !read_vec3(L, 4, &destination)) return 0;
    camera->unproject(viewport, &point, &destination);
    push_vec3(L, destination);
    return 1;
}

int sphericalRadius(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.OrbitCamera:sphericalRadius";
    auto* camera = check.self<engine::OrbitCamera>("cc.OrbitCamera", name);
    check.count(name, 3, kCountTextBlankBeforeNewline);
    // These three go in as arguments and come back through the same variables. A value that Lua
    // cannot convert to a number reads as 0.
    auto radius = static_cast<float>(tolua_tonumber(L, 2, 0));
    auto zenith = static_cast<float>(tolua_tonumber(L, 3, 0));
    auto azimuth = static_cast<float>(tolua_tonumber(L, 4, 0));
    camera->sphericalRadius(&radius, &zenith, &azimuth);
    // Lua receives three separate results, in the same order as the arguments.
    lua_pushnumber(L, radius);
    lua_pushnumber(L, zenith);
    lua_pushnumber(L, azimuth);
    return 3;
}

}  // namespace

void register_orbit_camera_extensions(lua_State* L) {
    binding::extend_class(L, "cc.OrbitCamera", {{"sphericalRadius", bound<sphericalRadius>}});
}

void register_camera_extensions(lua_State* L) { binding::extend_class(L, "cc.Camera", {{"unproject", bound<unproject>}}); }
