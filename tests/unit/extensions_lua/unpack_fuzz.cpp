// Fuzzes string.unpack. An input is: the format's length, a start position
// (a signed byte), the format, then the data.
#include <cstddef>
#include <cstdint>

#include <lua.hpp>

#include "extensions/lua/pack.h"

namespace {

lua_State* unpack_state() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, open_pack_module);
    lua_call(L, 0, 0);
    return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    static lua_State* const L = unpack_state();
    if (size < 2) return 0;
    const std::size_t format_length = input[0] < size - 2 ? input[0] : size - 2;
    const int start = static_cast<std::int8_t>(input[1]);
    const char* format = reinterpret_cast<const char*>(input + 2);
    const char* data = format + format_length;
    lua_getglobal(L, "string");
    lua_getfield(L, -1, "unpack");
    lua_pushlstring(L, data, size - 2 - format_length);
    lua_pushlstring(L, format, format_length);
    lua_pushinteger(L, start);
    lua_pcall(L, 3, LUA_MULTRET, 0);
    lua_settop(L, 0);
    return 0;
}
