#pragma once

#include "engine/base/FontDefinition.h"
#include "engine/core/TTFConfig.h"

struct lua_State;

// Font descriptions as Lua tables. Readers take an absolute stack index, never
// raise or log and leave the stack as they found it; pushers push one table.

// Sets the path, size, glyph set, custom glyphs, distance-field flag and
// outline of `out`. The custom glyphs point into a Lua string that the state
// keeps until the next read of a configuration: use the configuration at once.
bool read_ttf_config(lua_State* L, int index, engine::TTFConfig* out, const char* binding = "");
void push_ttf_config(lua_State* L, const engine::TTFConfig& value);

// Missing keys take the presets ("Arial", size 32, white fill, no shadow, no
// stroke); the dimensions, and the stroke while it stays off, keep what the
// caller had.
bool read_font_definition(lua_State* L, int index, engine::FontDefinition* out, const char* binding = "");
void push_font_definition(lua_State* L, const engine::FontDefinition& value);
