/*
 * Checks the 3D physics records: reading rigid body descriptions and hit results, and pushing
 * collision points and collision info. Descriptions are compared field by field, the other records
 * by the text of the pushed table.
 */
#include "manual/physics3d/physics3d_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using PhysicsRecordTest = LuaTest;

struct DescCase {
    const char* source;
    bool ok;
    float mass;
    float inertiaY;
    float translationX;  // of the original transform
    bool disableSleep;
};

TEST_F(PhysicsRecordTest, RigidBodyDescription) {
    // Missing keys reset mass and inertia to 0, yet a transform list of the wrong length keeps the
    // old matrix, hence the 9. disableSleep follows Lua's truth rules, where 0 is true.
    const DescCase cases[] = {
        {"{mass = 1}", true, 1, 0, 0, false},
        {"{mass = '2', localInertia = {y = 3}, disableSleep = 0}", true, 2, 3, 0, true},
        {"{localInertia = 5, disableSleep = false, shape = {}}", true, 0, 0, 0, false},
        {"{originalTransform = {1,0,0,0, 0,1,0,0, 0,0,1,0, 7,0,0,1}}", true, 0, 0, 7, false},
        {"{originalTransform = {1, 2, 3}}", true, 0, 0, 9, false},
        {"5", false, 9, 9, 9, true},
    };
    for (const DescCase& c : cases) {
        lua_settop(L, 0);
        const int index = push_lua(c.source);
        engine::Physics3DRigidBodyDes desc;
        // m[12] is the thirteenth element, the place of the 7 in the fourth case.
        desc.mass = desc.localInertia.y = desc.originalTransform.m[12] = 9;
        desc.disableSleep = true;
        EXPECT_EQ(read_rigid_body_desc(L, index, &desc), c.ok) << c.source;
        EXPECT_EQ(lua_gettop(L), index) << c.source;
        EXPECT_EQ(desc.mass, c.mass) << c.source;
        EXPECT_EQ(desc.localInertia.y, c.inertiaY) << c.source;
        EXPECT_EQ(desc.originalTransform.m[12], c.translationX) << c.source;
        EXPECT_EQ(desc.disableSleep, c.disableSleep) << c.source;
        EXPECT_EQ(desc.shape, nullptr) << c.source;
    }
}

TEST_F(PhysicsRecordTest, HitResultSeedsOnlyFromTables) {
    // The read succeeds even for nil and 5, and then the seed stays. A table replaces both
    // vectors: 'up' is no vector, so hitNormal.y drops from 9 to 0.
    const ReadCase cases[] = {
        {"{hitPosition = {x = 1}, hitNormal = 'up', hitObj = {}}",
         true, "{hitNormal={x=0,y=0,z=0},hitPosition={x=1,y=0,z=0}}"},
        {"nil", true, "{hitNormal={x=0,y=9,z=0},hitPosition={x=9,y=0,z=0}}"},
        {"5", true, "{hitNormal={x=0,y=9,z=0},hitPosition={x=9,y=0,z=0}}"},
    };
    engine::Physics3DWorld::HitResult seed;
    seed.hitPosition.x = 9;
    seed.hitNormal.y = 9;
    check_reads(read_hit_result, push_hit_result, seed, cases);
}

TEST_F(PhysicsRecordTest, CollisionPointKeys) {
    engine::Physics3DCollisionInfo::CollisionPoint point;
    point.worldNormalOnB.y = 1;
    point.localPositionOnA.x = 2;
    push_collision_point(L, point);
    EXPECT_EQ(pop_described(),
              "{localPositionOnA={x=2,y=0,z=0},localPositionOnB={x=0,y=0,z=0},worldNormalOnB={x=0,y=1,z=0},"
              "worldPositionOnA={x=0,y=0,z=0},worldPositionOnB={x=0,y=0,z=0}}");
    push_collision_info(L, engine::Physics3DCollisionInfo{});
    // A key whose value is nil does not exist in a Lua table, so the description is empty.
    EXPECT_EQ(pop_described(), "{}") << "no objects and no points leave every key nil";
}

}  // namespace
