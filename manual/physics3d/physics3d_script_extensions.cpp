// The hand-written functions of the 3D physics classes: creators from a body
// description or Lua arrays, the world's ray cast and an object's collision
// callback.
#include "manual/physics3d/physics3d_script_extensions.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics3d/Physics3DComponent.h"
#include "engine/physics3d/Physics3DShape.h"
#include "engine/physics3d/PhysicsSprite3D.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/physics3d/physics3d_collision_callback.h"
#include "manual/physics3d/physics3d_conversions.h"
#include "manual/tolua_fix.h"

using binding::bound;
using binding::Checks;
using binding::kCountTextBlankAfterNewline;
using binding::kCountTextBlankBeforeNewline;
using engine::Mat4;
using engine::Physics3DComponent;
using engine::Physics3DObject;
using engine::Physics3DRigidBody;
using engine::Physics3DRigidBodyDes;
using engine::Physics3DShape;
using engine::Physics3DWorld;
using engine::PhysicsSprite3D;
using engine::Quaternion;
using engine::ScriptHandlerMgr;
using engine::Vec3;

namespace {

// Used by the component creator alone; the first number is the count received and the second the
// count expected.
constexpr char kCountTextBare[] = "%s has wrong number of arguments: %d, was expecting %d";

// Slot 1 holds the class table the function is called on, so argument n sits at slot n + 1. The
// model name and body description are required, translation and rotation are optional and read in
// that order.
int physicsSprite3DCreate(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.PhysicsSprite3D:create";
    static constexpr char failure[] = "invalid arguments in function 'lua_engine_physics3d_PhysicsSprite3D_create'";
    const int argc = check.count_of(name, {2, 3, 4}, 2, kCountTextBlankAfterNewline);
    std::string model;
    Physics3DRigidBodyDes desc;
    // Arguments left out keep these defaults: with argc 2 both go to the engine unchanged, with
    // argc 3 only the rotation does.
    Vec3 translation = Vec3::ZERO;
    Quaternion rotation = Quaternion::zero();
    bool ok = read_std_string(L, 2, &model, name) && read_rigid_body_desc(L, 3, &desc, name);
    if (ok && argc >= 3) ok = read_vec3(L, 4, &translation, name);
    if (ok && argc == 4) ok = read_quaternion(L, 5, &rotation, name);
    // No return follows, so the creation below depends on fail leaving the function.
    if (!ok) check.fail(failure);
    push_object(L, "cc.PhysicsSprite3D", PhysicsSprite3D::create(model, &desc, translation, rotation));
    return 1;
}

// Takes exactly one argument, the description table; the local desc is filled first and handed
// over by address.
int physics3DRigidBodyCreate(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DRigidBody:create";
    check.count(name, 1, kCountTextBlankAfterNewline);
    Physics3DRigidBodyDes desc;
    if (!read_rigid_body_desc(L, 2, &desc, name))
        check.fail("invalid arguments in function 'lua_engine_physics3d_Physics3DRigidBody_create'");
    push_object(L, "cc.Physics3DRigidBody", Physics3DRigidBody::create(&desc));
    return 1;
}

int physics3DComponentCreate(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DComponent:create";
    const int argc = check.argc();
    // The empty call has its own engine overload and returns before any slot is read.
    if (argc == 0) {
        push_object(L, "cc.Physics3DComponent", Physics3DComponent::create());
        return 1;
    }
    Physics3DObject* object = nullptr;
    Vec3 translation = Vec3::ZERO;
    Quaternion rotation = Quaternion::zero();
    // The count is tested first, so argc 4 fails without a read. After that argc 1 reads slot 2
    // only, argc 2 adds slot 3 and argc 3 adds slot 4.
    const bool ok = argc <= 3 && read_object(L, 2, "cc.Physics3DObject", &object) &&
                    (argc < 2 || read_vec3(L, 3, &translation, name)) &&
                    (argc < 3 || read_quaternion(L, 4, &rotation, name));
    // Too many arguments and an argument that does not read share this one message, which gives 0
    // as the expected count.
    if (!ok) check.wrong_count(name, 0, kCountTextBare);
    push_object(L, "cc.Physics3DComponent", Physics3DComponent::create(object, translation, rotation));
    return 1;
}

int rayCast(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DWorld:rayCast";
    // The receiver is checked before the count, so a call on the wrong object is reported as such
    // even when its arguments are wrong too.
    Physics3DWorld* world = check.self<Physics3DWorld>("cc.Physics3DWorld", name);
    check.count(name, 3, kCountTextBlankBeforeNewline);
    Vec3 start, end;
    // The table in slot 4 only seeds this local record. The script's own table is not written to;
    // the outcome comes back as the second return value.
    Physics3DWorld::HitResult result;
    if (!read_vec3(L, 2, &start, name) || !read_vec3(L, 3, &end, name) || !read_hit_result(L, 4, &result, name))
        check.fail("invalid arguments in function 'lua_engine_physics3d_Physics3DWorld_rayCast'");
    // The cast must run before push_hit_result, because it fills the record that is pushed next.
    // The table is pushed after a miss as well, so a script should test the boolean first.
    lua_pushboolean(L, world->rayCast(start, end, &result));
    push_hit_result(L, result);
    return 2;
}

// The engine reads 3 x count vertices: a count the list does not cover is refused.
int createMesh(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DShape:createMesh";
    check.count(name, 2, kCountTextBlankAfterNewline);
    std::vector<Vec3> vertices;
    int count = 0;
    // A count of 2 needs 6 vertices: a list of 5 is refused, a list of 7 passes. The product is
    // taken in 64 bits because a count of 1000000000 gives 3000000000, which a 32-bit int cannot
    // hold. The size test comes last, once both reads have succeeded.
    if (!read_vec3_vector(L, 2, &vertices, name) || !read_int32(L, 3, &count, name) || count <= 0 ||
        3 * static_cast<int64_t>(count) > static_cast<int64_t>(vertices.size()))
        check.fail("invalid arguments in function 'lua_engine_physics3d_Physics3DShape_createMesh'");
    push_object(L, "cc.Physics3DShape", Physics3DShape::createMesh(vertices.data(), count));
    return 1;
}

// The engine reads width x length samples: a grid the list does not fill is refused.
int createHeightfield(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DShape:createHeightfield";
    const int argc = check.count_of(name, {8, 9}, 8, kCountTextBlankAfterNewline);
    int width = 0, length = 0;
    std::vector<float> heights;
    // Read as doubles, the type read_number fills, and narrowed to float only in the engine call.
    double scale = 0, minHeight = 0, maxHeight = 0;
    bool useFloat = false, flipQuadEdges = false, diamond = false;
    // Slots are read left to right and the first failure stops the chain. Slot 10 is looked at
    // only with 9 arguments; with 8 the last flag stays false.
    bool ok = read_int32(L, 2, &width, name) && read_int32(L, 3, &length, name) &&
              read_float_vector(L, 4, &heights, name) && read_number(L, 5, &scale, name) &&
              read_number(L, 6, &minHeight, name) && read_number(L, 7, &maxHeight, name) &&
              read_boolean(L, 8, &useFloat, name) && read_boolean(L, 9, &flipQuadEdges, name) &&
              (argc < 9 || read_boolean(L, 10, &diamond, name));
    // A 3 x 4 grid needs at least 12 heights. Both sides must be positive, or two negative ones
    // would give a positive product; the 64-bit product keeps 65536 x 65536 from overflowing an
    // int.
    ok = ok && width > 0 && length > 0 &&
         static_cast<int64_t>(width) * length <= static_cast<int64_t>(heights.size());
    if (!ok) check.fail("invalid arguments in function 'lua_engine_physics3d_Physics3DShape_createHeightfield'");
    push_object(L, "cc.Physics3DShape",
                Physics3DShape::createHeightfield(width, length, heights.data(), static_cast<float>(scale),
                                                  static_cast<float>(minHeight), static_cast<float>(maxHeight),
                                                  useFloat, flipQuadEdges, diamond));
    return 1;
}

// Entries that are no tables are skipped, and so are those whose shape is none.
int createCompoundShape(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DShape:createCompoundShape";
    check.count(name, 1, kCountTextBlankAfterNewline);
    std::vector<std::pair<Physics3DShape*, Mat4>> children;
    // An argument that is no table is not an error: the list stays empty and the shape is created
    // from it.
    if (lua_istable(L, 2)) {
        const int n = static_cast<int>(lua_objlen(L, 2));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, 2, i);
            // An absolute index, since the pushes below move what -1 refers to.
            const int entry = lua_gettop(L);
            if (lua_istable(L, entry)) {
                Physics3DShape* shape = nullptr;
                Mat4 transform;
                lua_rawgeti(L, entry, 1);
                // The result is ignored on purpose of the test below: a failed read leaves the
                // pointer null and the entry is dropped.
                read_object(L, lua_gettop(L), "cc.Physics3DShape", &shape);
                lua_rawgeti(L, entry, 2);
                // A matrix that does not read leaves the transform as constructed, and the child
                // is still added.
                read_mat4(L, lua_gettop(L), &transform, name);
                if (shape) children.emplace_back(shape, transform);
            }
            // Drops the entry and whatever was pushed above it, one value or three, so the stack
            // does not grow with the list.
            lua_settop(L, entry - 1);
        }
    }
    push_object(L, "cc.Physics3DShape", Physics3DShape::createCompoundShape(children));
    return 1;
}

// The engine keeps only the newest callback, so the one it replaces gives up its id.
int setCollisionCallback(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Physics3DObject:setCollisionCallback";
    Physics3DObject* object = check.self<Physics3DObject>("cc.Physics3DObject", name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    // The target is null when no callback is set or when it is of another type, so only a handler
    // installed from here is cleared. This must precede the replacement, because the kind to clear
    // is stored inside the old callback.
    if (const auto* earlier = object->getCollisionCallback().target<physics3d_collision_callback>())
        handlers->clearObjectHandler(object, earlier->kind);
    const int handler = toluafix_store_function(L, 2, 0);
    // The kind returned here travels in the callback, where the next call finds it to release this
    // handler.
    const ScriptHandlerMgr::HandlerType kind = handlers->appendCustomHandler(object, handler);
    object->setCollisionCallback(physics3d_collision_callback{L, handler, kind});
    return 0;
}

}  // namespace

// Extends class tables by name, so it is listed after the automatic bindings in the module's
// registration.
int register_physics3d_script_extensions(lua_State* L) {
    if (!L) return 0;
    binding::extend_class(L, "cc.PhysicsSprite3D", {{"create", bound<physicsSprite3DCreate>}});
    binding::extend_class(L, "cc.Physics3DRigidBody", {{"create", bound<physics3DRigidBodyCreate>}});
    binding::extend_class(L, "cc.Physics3DComponent", {{"create", bound<physics3DComponentCreate>}});
    binding::extend_class(L, "cc.Physics3DWorld", {{"rayCast", bound<rayCast>}});
    binding::extend_class(L, "cc.Physics3DShape", {
        {"createMesh", bound<createMesh>},
        {"createHeightfield", bound<createHeightfield>},
        {"createCompoundShape", bound<createCompoundShape>},
    });
    binding::extend_class(L, "cc.Physics3DObject", {{"setCollisionCallback", bound<setCollisionCallback>}});
    return 1;
}
