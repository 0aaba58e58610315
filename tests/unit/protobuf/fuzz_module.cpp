// libFuzzer entry: arbitrary bytes through "_decode" and the "_rmessage_" functions of the
// Lua module, on a schema of every field type.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

#include "extensions/protobuf/lua_protobuf.h"
#include "fixtures.h"

namespace {

// The chunk takes the module and the schema bytes and returns the function called for each input.
// Naming collector inside that function makes it an upvalue, so the object is not collected while
// the function lives. The index loop runs up to the size itself, so each key is also read one past
// its last element, and an absent field is still read once, at index 0.
const char kFeed[] = R"lua(
local pb, schema = ...
local env = pb._env_new()
pb._env_register(env, schema)
local collector = pb._gc(env)
local keys = {"d", "f", "i64", "u64", "i32", "f64", "f32", "b", "s", "inner", "by", "u32", "color",
              "sf32", "sf64", "s32", "s64", "p_i32", "p_s64", "p_d", "p_f32", "p_color", "p_b", "p_f",
              "r_s", "r_inner", "r_i32", "r_by", "r_color"}
local function sub(name, bytes)
  local t = {}
  pb._decode(env, sub, t, name, bytes)
  return t
end
return function(bytes)
  local keep = collector
  pb._decode(env, sub, {}, "test.AllTypes", bytes)
  local m = pb._rmessage_new(env, "test.AllTypes", bytes)
  if not m then return end
  for _, key in ipairs(keys) do
    for i = 0, pb._rmessage_size(m, key) do
      pb._rmessage_integer(m, key, i)
      pb._rmessage_int64(m, key, i)
      pb._rmessage_int52(m, key, i)
      pb._rmessage_uint52(m, key, i)
      pb._rmessage_real(m, key, i)
      pb._rmessage_string(m, key, i)
      pb._rmessage_message(m, key, i)
    end
  end
  pb._rmessage_delete(m)
end
)lua";

lua_State* open_state() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string schema = fixture("all_types.pb");
    if (luaL_loadbuffer(L, kFeed, sizeof(kFeed) - 1, "=feed")) std::abort();
    // The protected call below passes two arguments, so this must leave exactly one value, the
    // module, on the stack before the schema is pushed.
    open_protobuf_module(L);
    lua_pushlstring(L, schema.data(), schema.size());
    if (lua_pcall(L, 2, 1, 0)) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        std::abort();
    }
    lua_setfield(L, LUA_REGISTRYINDEX, "fuzz feed");
    return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lua_State* const L = open_state();
    lua_getfield(L, LUA_REGISTRYINDEX, "fuzz feed");
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    // The call pops the function and its argument. Only a failure leaves a value, the error
    // message, which is popped so that the shared state's stack does not grow from run to run.
    if (lua_pcall(L, 1, 0, 0)) {
        // A Lua error is a clean failure; anything the sanitizers see is not.
        lua_pop(L, 1);
    }
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
