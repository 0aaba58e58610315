/*
 * Checks that an off-mesh link's two end positions are read from a Lua table and pushed back.
 */
#include "manual/navmesh/navmesh_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using NavRecordTest = LuaTest;

// Drops the name argument that check_reads passes and the reader does not take.
bool read_link(lua_State* L, int index, engine::OffMeshLinkData* out, const char*) {
    return read_off_mesh_link_data(L, index, out);
}

// Both ends must convert for the read to succeed; what did convert is kept.
TEST_F(NavRecordTest, OffMeshLinkData) {
    const ReadCase cases[] = {
        {"{startPosition = {x = 1}, endPosition = {z = 2}}", true,
         "{endPosition={x=0,y=0,z=2},startPosition={x=1,y=0,z=0}}"},
        {"{startPosition = {y = 3}}", false, "{endPosition={x=9,y=9,z=9},startPosition={x=0,y=3,z=0}}"},
        {"'link'", false, "{endPosition={x=9,y=9,z=9},startPosition={x=9,y=9,z=9}}"},
    };
    engine::OffMeshLinkData initial;
    // The 9s mark an end that was not written, while a converted end has 0 for its missing
    // coordinates.
    initial.startPosition = initial.endPosition = engine::Vec3(9, 9, 9);
    check_reads(read_link, push_off_mesh_link_data, initial, cases);
}

}  // namespace
