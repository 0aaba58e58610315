#pragma once

#include <lua.hpp>

#include "engine/3d/Terrain.h"

// The Lua form of a terrain's settings: "_chunkSize" {width, height},
// "_heightMapSrc", "_alphaMapSrc", "_detailMaps" (up to four
// {_detailMapSrc, _detailMapSize}), "_mapHeight", "_mapScale",
// "_detailMapAmount" and "_skirtHeightRatio". False, the record untouched,
// for a null state or record or a value that is no table.
bool read_terrain_data(lua_State* L, int index, engine::Terrain::TerrainData* out);

// A table with the same keys, "_detailMaps" always with four entries.
void push_terrain_data(lua_State* L, const engine::Terrain::TerrainData& data);
