#pragma once

struct lua_State;

// Moves past a UTF-8 byte-order mark (EF BB BF) at the start of the bytes.
void skip_utf8_bom(const char*& chunk, int& size);

// The searcher that LuaStack puts second in package.loaders: each entry of
// package.path becomes a name tried with ".luac", then ".lua", then as it is,
// through the engine's file utilities (and so along their search paths). A
// found file that is not empty gives its chunk, or the message of its failed
// load; nothing found (or an empty file) gives no value.
int script_module_loader(lua_State* L);
