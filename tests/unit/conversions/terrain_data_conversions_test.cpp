/*
 * Checks reading a terrain record from a Lua table and pushing one back, by comparing whole
 * records as single lines of text from describe_record. A read case puts its Lua source above a
 * marker on the stack, reads it into a record whose height map is already set, then checks the
 * return value, the stack height and the text. The push case sends a record through both
 * directions.
 */
#include <cstdio>
#include <string>

#include "manual/3d/terrain_data_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using engine::Terrain;
using TerrainDataTest = LuaTest;

// The record in one line: chunk size, height map, alpha map, the four detail
// maps (source/size), amount, map height, map scale, skirt ratio.
std::string describe_record(const Terrain::TerrainData& data) {
    char text[512];
    std::string maps;
    for (const Terrain::DetailMap& map : data._detailMaps) {
        // Each snprintf overwrites text, which is also the target of the last one, so the maps are
        // gathered in a string of their own first.
        std::snprintf(text, sizeof text, " '%s'/%g", map._detailMapSrc.c_str(), map._detailMapSize);
        maps += text;
    }
    std::snprintf(text, sizeof text, "%gx%g '%s' '%s' [%s ] %d %g %g %g", data._chunkSize.width,
                  data._chunkSize.height, data._heightMapSrc.c_str(), data._alphaMapSrc.c_str(), maps.c_str(),
                  data._detailMapAmount, data._mapHeight, data._mapScale, data._skirtHeightRatio);
    return text;
}

TEST_F(TerrainDataTest, ReadsTheKeysOfATable) {
    const std::string defaults = "32x32 '' '' [ ''/35 ''/35 ''/35 ''/35 ] 0 2 0.1 1";
    // A table resets missing keys to the defaults, so '{}' clears 'kept', while a non-table fails
    // and leaves the record alone. Values of the wrong type follow Lua's conversions: 12 becomes
    // '12', 2.7 becomes 2 and 'high' becomes 0. A detail map given as a table without a size gets
    // 0, not 35; entries that are not tables keep ''/35, and a fifth entry is dropped. The raising
    // __index shows that keys must be read raw.
    const ReadCase cases[] = {
        {"{}", true, defaults.c_str()},
        {"{_heightMapSrc = 'h.png', _alphaMapSrc = 12, _mapHeight = 5, _mapScale = 0.5, _skirtHeightRatio = 3}", true,
         "32x32 'h.png' '12' [ ''/35 ''/35 ''/35 ''/35 ] 0 5 0.5 3"},
        {"{_chunkSize = {width = 8, height = 16}, _detailMapAmount = 2.7}", true,
         "8x16 '' '' [ ''/35 ''/35 ''/35 ''/35 ] 2 2 0.1 1"},
        {"{_chunkSize = 5, _heightMapSrc = {}, _mapHeight = 'high', _detailMaps = 5}", true,
         "32x32 '' '' [ ''/35 ''/35 ''/35 ''/35 ] 0 0 0.1 1"},
        {"{_detailMaps = {{_detailMapSrc = 'd.png'}}}", true, "32x32 '' '' [ 'd.png'/0 ''/35 ''/35 ''/35 ] 0 2 0.1 1"},
        {"{_detailMaps = {7, {_detailMapSrc = 'b', _detailMapSize = 4}, 'x', {}, {_detailMapSrc = 'fifth'}}}", true,
         "32x32 '' '' [ ''/35 'b'/4 ''/35 ''/0 ] 0 2 0.1 1"},
        {"setmetatable({}, {__index = function() error('never read') end})", true, defaults.c_str()},
        {"5", false, "32x32 'kept' '' [ ''/35 ''/35 ''/35 ''/35 ] 0 2 0.1 1"},
        {"nil", false, "32x32 'kept' '' [ ''/35 ''/35 ''/35 ''/35 ] 0 2 0.1 1"},
    };
    for (const ReadCase& c : cases) {
        lua_settop(L, 0);
        lua_pushstring(L, "below");
        const int index = push_lua(c.source);
        Terrain::TerrainData data;
        data._heightMapSrc = "kept";
        EXPECT_EQ(read_terrain_data(L, index, &data), c.ok) << c.source;
        EXPECT_EQ(lua_gettop(L), 2) << c.source;
        EXPECT_EQ(describe_record(data), c.expected) << c.source;
    }
    Terrain::TerrainData data;
    EXPECT_FALSE(read_terrain_data(nullptr, 1, &data));
    EXPECT_FALSE(read_terrain_data(L, 2, nullptr));
}

TEST_F(TerrainDataTest, PushesTheSameKeysWithFourDetailMaps) {
    Terrain::TerrainData data;
    data._heightMapSrc = "h.png";
    // Filling only the third slot shows that positions survive; the empty maps around it must
    // still be pushed to reach the length of four.
    data._detailMaps[2]._detailMapSrc = "third";
    push_terrain_data(L, data);
    Terrain::TerrainData back;
    ASSERT_TRUE(read_terrain_data(L, -1, &back));
    EXPECT_EQ(describe_record(back), describe_record(data));
    lua_getfield(L, -1, "_detailMaps");
    EXPECT_EQ(lua_objlen(L, -1), 4u);
}

}  // namespace
