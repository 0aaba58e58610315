// "protobuf.c" as a game script uses it, against lua-cjson on the same content, in one Lua
// state: a medium message (about 2 KB, nested and repeated) decoded into Lua tables with
// "_decode" and encoded with the "_wmessage_" functions, against cjson.decode and
// cjson.encode of the same data as JSON; then the cost of single "_rmessage_" reads.
//   bench-protobuf-lua [--quick]
// Ends with "ratio decode_vs_cjson X" and "ratio encode_vs_cjson X": cjson's time over ours.
#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

#include "bench/common/harness.h"
#include "extensions/protobuf/lua_protobuf.h"

namespace {

// A function of the script's workload table, run with a repetition count.
struct LuaWork {
    lua_State* L;
    int ref;

    void operator()(long n) const {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushinteger(L, static_cast<lua_Integer>(n));
        if (lua_pcall(L, 1, 0, 0) != 0) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            std::exit(1);
        }
    }
};

LuaWork field_work(lua_State* L, int table, const char* name) {
    lua_getfield(L, table, name);
    return LuaWork{L, luaL_ref(L, LUA_REGISTRYINDEX)};
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Timing timing = bench::timing_from(argc, argv);

    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    open_protobuf_module(L);
    lua_settop(L, 0);
    if (luaL_loadfile(L, BENCH_SCRIPT) != 0) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        return 1;
    }
    lua_pushstring(L, BENCH_SCHEMA);
    if (lua_pcall(L, 1, 1, 0) != 0) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        return 1;
    }
    const int workloads = lua_gettop(L);
    lua_getfield(L, workloads, "protobuf_bytes");
    lua_getfield(L, workloads, "json_bytes");
    std::printf("bench.Medium: %d bytes of protobuf, %d bytes of JSON\n", static_cast<int>(lua_tointeger(L, -2)),
                static_cast<int>(lua_tointeger(L, -1)));
    lua_pop(L, 2);

    // Single reads, one query kind at a time.
    lua_getfield(L, workloads, "reads");
    const int reads = lua_gettop(L);
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, reads)); ++i) {
        lua_rawgeti(L, reads, i);
        lua_getfield(L, -1, "name");
        const char* name = lua_tostring(L, -1);
        lua_getfield(L, -2, "run");
        const LuaWork work{L, luaL_ref(L, LUA_REGISTRYINDEX)};
        const double t = bench::race({work}, bench::Timing{timing.round_ns / 4, timing.rounds})[0];
        std::printf("%-26s %6.1f ns per field read\n", name, t);
        lua_pop(L, 2);
    }
    lua_pop(L, 1);

    // ours: "_decode" into tables and the "_wmessage_" functions; peer: cjson.decode and cjson.encode.
    bench::compare("decode_vs_cjson", field_work(L, workloads, "decode_protobuf"),
                   field_work(L, workloads, "decode_json"), timing);
    bench::compare("encode_vs_cjson", field_work(L, workloads, "encode_protobuf"),
                   field_work(L, workloads, "encode_json"), timing);
    lua_close(L);
    return 0;
}
