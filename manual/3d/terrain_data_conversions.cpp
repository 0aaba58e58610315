/*
 * Copies terrain settings between a Lua table and a native record, key by key. On the way in,
 * small helpers push one raw field, convert it and pop it again, so the stack keeps its height and
 * absolute positions stay valid throughout. Values that are absent fall back either to the
 * record's own contents or to a number given at the call. On the way out, a new table is left on
 * top of the stack.
 */
#include "manual/3d/terrain_data_conversions.h"

#include <string>

#include <tolua++.h>

#include "manual/record_conversions.h"
#include "manual/record_fields.h"
#include "manual/scalar_conversions.h"

namespace {

using engine::Terrain;

constexpr int kDetailMaps = 4;

// A string or a number gives its text; nil and anything else give "".
std::string text_at(lua_State* L, int index) { return read_text_or_empty(L, index, ""); }

// Fields are read raw: the caller holds the record, and an __index that
// raised would unwind over it.
void raw_field(lua_State* L, int table, const char* key) {
    // The pushed key moves every negative index by one, so `table` has to be an absolute position.
    // The value stays on the stack for the caller to pop.
    lua_pushstring(L, key);
    lua_rawget(L, table);
}

// The field's number (0 for a non-number), or `missing` for nil.
double number_field(lua_State* L, int table, const char* key, double missing) {
    raw_field(L, table, key);
    // Only nil selects `missing`: with a default of 2, an absent field gives 2, `false` gives 0
    // and the string "12" gives 12.
    const double number = lua_isnil(L, -1) ? missing : lua_tonumber(L, -1);
    lua_pop(L, 1);
    return number;
}

std::string text_field(lua_State* L, int table, const char* key) {
    raw_field(L, table, key);
    // The text is copied before the pop, after which Lua may collect the string.
    std::string text = text_at(L, -1);
    lua_pop(L, 1);
    return text;
}

// Entries past the fourth have no place in the record; an entry that is no
// table keeps its map's defaults.
void read_detail_maps(lua_State* L, int maps, Terrain::TerrainData* out) {
    // Lua entries 1 to 4 fill array slots 0 to 3. A hole does not end the loop: with entry 2 nil,
    // entry 3 is still read.
    for (int i = 1; i <= kDetailMaps; ++i) {
        lua_rawgeti(L, maps, i);
        const int entry = lua_gettop(L);
        if (lua_istable(L, entry)) {
            Terrain::DetailMap& map = out->_detailMaps[i - 1];
            map._detailMapSrc = text_field(L, entry, "_detailMapSrc");
            map._detailMapSize = static_cast<float>(number_field(L, entry, "_detailMapSize", 0));
        }
        lua_pop(L, 1);
    }
}

}  // namespace

bool read_terrain_data(lua_State* L, int index, Terrain::TerrainData* out) {
    if (!L || !out || !lua_istable(L, index)) return false;
    // Later pushes would shift a negative index, so it is made absolute first: with 3 values on
    // the stack, -1 becomes 3 + -1 + 1 = 3.
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;

    raw_field(L, table, "_chunkSize");
    const int chunk = lua_gettop(L);
    // Without a table here the record keeps its chunk size, but a table lacking "width" sets the
    // width to 0.
    if (lua_istable(L, chunk)) {
        out->_chunkSize.width = static_cast<float>(number_field(L, chunk, "width", 0));
        out->_chunkSize.height = static_cast<float>(number_field(L, chunk, "height", 0));
    }
    lua_pop(L, 1);

    out->_heightMapSrc = text_field(L, table, "_heightMapSrc");
    out->_alphaMapSrc = text_field(L, table, "_alphaMapSrc");

    raw_field(L, table, "_detailMaps");
    if (lua_istable(L, -1)) read_detail_maps(L, lua_gettop(L), out);
    lua_pop(L, 1);

    out->_mapHeight = static_cast<float>(number_field(L, table, "_mapHeight", 2));
    out->_mapScale = static_cast<float>(number_field(L, table, "_mapScale", 0.1));
    out->_detailMapAmount = truncate_to_int32(number_field(L, table, "_detailMapAmount", 0));
    out->_skirtHeightRatio = static_cast<float>(number_field(L, table, "_skirtHeightRatio", 1));
    return true;
}

void push_terrain_data(lua_State* L, const Terrain::TerrainData& data) {
    if (!L) return;
    lua_createtable(L, 0, 8);
    set_record(L, "_chunkSize", push_size, data._chunkSize);
    set_text(L, "_heightMapSrc", data._heightMapSrc.c_str());
    set_text(L, "_alphaMapSrc", data._alphaMapSrc.c_str());
    // The key goes below the list it names, so that the lua_rawset after the loop finds list, key
    // and outer table at -1, -2 and -3.
    lua_pushstring(L, "_detailMaps");
    lua_createtable(L, kDetailMaps, 0);
    for (int i = 0; i < kDetailMaps; ++i) {
        lua_createtable(L, 0, 2);
        set_text(L, "_detailMapSrc", data._detailMaps[i]._detailMapSrc.c_str());
        set_number(L, "_detailMapSize", data._detailMaps[i]._detailMapSize);
        lua_rawseti(L, -2, i + 1);
    }
    lua_rawset(L, -3);
    set_number(L, "_mapHeight", data._mapHeight);
    set_number(L, "_mapScale", data._mapScale);
    set_number(L, "_detailMapAmount", data._detailMapAmount);
    set_number(L, "_skirtHeightRatio", data._skirtHeightRatio);
}
