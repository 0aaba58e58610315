// cc.Terrain: made from a table of terrain settings, and its height query in
// four forms.
#include <lua.hpp>

#include "engine/3d/Terrain.h"
#include "manual/3d/3d_extensions.h"
#include "manual/3d/terrain_data_conversions.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"

using binding::bound;
using binding::Checks;
using engine::Terrain;

namespace {

int create(lua_State* L, Checks& check) {
    const int argc =
        check.count_of("cc.Terrain:create", {1, 2}, 1, binding::kCountTextBlankAfterNewline);
    Terrain::TerrainData data;
    int fixedType = static_cast<int>(Terrain::CrackFixedType::INCREASE_LOWER);
    if (!read_terrain_data(L, 2, &data) || (argc == 2 && !read_int32(L, 3, &fixedType)))
        check.fail("invalid arguments in function 'lua_engine_3d_Terrain_create'");
    push_object(L, "cc.Terrain", Terrain::create(data, static_cast<Terrain::CrackFixedType>(fixedType)));
    return 1;
}

int push_height_and_normal(lua_State* L, float height, const engine::Vec3& normal) {
    lua_pushnumber(L, height);
    push_vec3(L, normal);
    return 2;
}

// The first form whose count matches and whose arguments all read is used:
// (point), (point, cc.Vec3 datum for the normal), (x, z), (x, z, normal table).
// A nil is no cc.Vec3 datum, so nothing is ever written through null.
int getHeight(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Terrain:getHeight";
    const Terrain* terrain = check.self<Terrain>("cc.Terrain", name);
    const int argc = check.argc();
    engine::Vec2 point;
    if (argc == 1 && read_vec2(L, 2, &point)) {
        lua_pushnumber(L, terrain->getHeight(point));
        return 1;
    }
    engine::Vec3* normalOut = nullptr;
    if (argc == 2 && read_vec2(L, 2, &point) && lua_isuserdata(L, 3) && read_object(L, 3, "cc.Vec3", &normalOut) &&
        normalOut)
        return push_height_and_normal(L, terrain->getHeight(point, normalOut), *normalOut);
    double x = 0;
    double z = 0;
    if (argc == 2 && read_number(L, 2, &x) && read_number(L, 3, &z)) {
        lua_pushnumber(L, terrain->getHeight(static_cast<float>(x), static_cast<float>(z)));
        return 1;
    }
    engine::Vec3 normal;
    if (argc == 3 && read_number(L, 2, &x) && read_number(L, 3, &z) && read_vec3(L, 4, &normal))
        return push_height_and_normal(L, terrain->getHeight(static_cast<float>(x), static_cast<float>(z), &normal),
                                      normal);
    check.wrong_count(name, 2, binding::kCountTextBlankBeforeNewline);
}

}  // namespace

void register_terrain_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Terrain", {
                                               {"create", bound<create>},
                                               {"getHeight", bound<getHeight>},
                                           });
}
