/*
 * Gives Lua the properties of a GID, the GID and flags of a tile, and a way to replace all tiles
 * of a layer at once. One template serves both layer classes, which differ only in their C++ type
 * and two strings. A GID, position or flags argument that cannot be read ends the call with no
 * results, while setTiles raises an error when it gets no usable table.
 */
#include "engine/experimental/TMXLayer.h"
#include "engine/tilemap/TMXLayer.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"
#include "manual/value_conversions.h"

using namespace engine;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

int get_properties_for_gid(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.TMXTiledMap:getPropertiesForGID";
    TMXTiledMap* map = check.self<TMXTiledMap>("cc.TMXTiledMap", name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    int gid = 0;
    if (!read_int32(L, 2, &gid, name)) return 0;
    const int top = lua_gettop(L);
    push_value(L, map->getPropertiesForGID(gid));
    // push_value may leave nothing on the stack. Without this nil, the single result would be the
    // GID argument itself, which is then on top.
    if (lua_gettop(L) == top) lua_pushnil(L);
    return 1;
}

// Both layer classes: the GID and the flags the engine leaves, which are bits
// and are pushed as an unsigned number.
template <class Layer, const char* LuaType, const char* Name>
int get_tile_gid_at(lua_State* L, Checks& check) {
    Layer* layer = check.self<Layer>(LuaType, Name);
    const int argc = check.count_of(Name, {1, 2}, 1, kCountTextBlankBeforeNewline);
    Vec2 position;
    if (!read_vec2(L, 2, &position)) return 0;
    // The short form asks for no flags but still returns two values, so scripts can unpack both
    // forms alike.
    if (argc == 1) {
        lua_pushnumber(L, static_cast<lua_Number>(layer->getTileGIDAt(position)));
        lua_pushnumber(L, 0);
        return 2;
    }
    int given = 0;
    if (!read_int32(L, 3, &given, Name)) return 0;
    // Going through uint32_t keeps the bit pattern of a negative number: -1 becomes 0xFFFFFFFF.
    auto flags = static_cast<TMXTileFlags>(static_cast<uint32_t>(given));
    const auto gid = layer->getTileGIDAt(position, &flags);
    lua_pushnumber(L, static_cast<lua_Number>(gid));
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<uint32_t>(flags)));
    return 2;
}

// These are named arrays because a string literal cannot be a template argument.
constexpr char kLayerType[] = "cc.TMXLayer";
constexpr char kLayerGidName[] = "cc.TMXLayer:getTileGIDAt";
constexpr char kExperimentalLayerType[] = "ccexp.TMXLayer";
constexpr char kExperimentalLayerGidName[] = "ccexp.TMXLayer:getTileGIDAt";

// The layer gets exactly its width x height GIDs: elements past the table
// read as 0 and elements past the layer are left out. The GIDs wait in a
// buffer that Lua owns.
int set_tiles(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.TMXLayer:setTiles";
    TMXLayer* layer = check.self<TMXLayer>("cc.TMXLayer", name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    // Anything that is not a table counts as length 0 and raises the same error as an empty table.
    const std::size_t length = lua_istable(L, 2) ? lua_objlen(L, 2) : 0;
    if (length == 0) check.fail("Table's len equal 0");
    const Size& size = layer->getLayerSize();
    const auto cells = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    // At least one element is requested, even for a layer without cells. The buffer stays on the
    // Lua stack until after setTiles, so it cannot be collected during that call.
    auto* gids = static_cast<uint32_t*>(lua_newuserdata(L, sizeof(uint32_t) * (cells ? cells : 1)));
    // A 3 x 2 layer has 6 cells: a table of 4 fills gids[0] to gids[3] and leaves the last two 0,
    // and a table of 10 has its last four ignored.
    for (std::size_t i = 0; i < cells; ++i) {
        gids[i] = 0;
        if (i >= length) continue;
        lua_rawgeti(L, 2, static_cast<int>(i + 1));
        // The 64-bit step keeps GIDs whose top bit is set: 2147483649 is stored as 0x80000001.
        if (lua_isnumber(L, -1)) gids[i] = static_cast<uint32_t>(truncate_to_int64(lua_tonumber(L, -1)));
        lua_pop(L, 1);
    }
    layer->setTiles(gids);
    lua_settop(L, 1);
    return 1;
}

}  // namespace

void register_tmx_tiled_map_extensions(lua_State* L) {
    binding::extend_class(L, "cc.TMXTiledMap", {{"getPropertiesForGID", binding::bound<get_properties_for_gid>}});
}

void register_tmx_layer_extensions(lua_State* L) {
    binding::extend_class(L, "cc.TMXLayer", {
        {"getTileGIDAt", binding::bound<get_tile_gid_at<TMXLayer, kLayerType, kLayerGidName>>},
        {"setTiles", binding::bound<set_tiles>},
    });
}

void register_experimental_tmx_layer_extensions(lua_State* L) {
    binding::extend_class(L, "ccexp.TMXLayer", {
        {"getTileGIDAt",
         binding::bound<get_tile_gid_at<experimental::TMXLayer, kExperimentalLayerType, kExperimentalLayerGidName>>},
    });
}
