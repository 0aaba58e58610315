// "protobuf.c" as a game script uses it, against lua-cjson on the same content, in one Lua
// state: a medium message (about 2 KB, nested and repeated) decoded into Lua tables with
// "_decode" and encoded with the "_wmessage_" functions, against cjson.decode and
// cjson.encode of the same data as JSON; then the cost of single "_rmessage_" reads.
//   bench-protobuf-lua [--quick]
// Ends with "ratio decode_vs_cjson X" and "ratio encode_vs_cjson X": cjson's time over ours.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <lua.hpp>

#include "bench/common/ratio.h"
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

// Repetitions that make one call of `work` last about `round_ns`.
long calls_for(LuaWork& work, double round_ns) {
    long n = 1;
    while (bench::time_round(work, n) * static_cast<double>(n) < round_ns / 4) n *= 2;
    const long calls = static_cast<long>(round_ns / bench::time_round(work, n));
    return calls > 0 ? calls : 1;
}

// Nanoseconds per repetition of ours and of the peer: medians of alternating rounds.
struct Pair {
    double ours;
    double peer;
};

Pair race(LuaWork& ours, LuaWork& peer, long n, int rounds) {
    std::vector<double> o, p;
    for (int r = 0; r < rounds; ++r) {
        o.push_back(bench::time_round(ours, n));
        p.push_back(bench::time_round(peer, n));
    }
    std::sort(o.begin(), o.end());
    std::sort(p.begin(), p.end());
    return Pair{o[o.size() / 2], p[p.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = bench::quick(argc, argv);
    const double round_ns = quick ? 2e6 : 2e7;
    const int rounds = quick ? 3 : 15;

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
        LuaWork work{L, luaL_ref(L, LUA_REGISTRYINDEX)};
        const long n = calls_for(work, round_ns / 4);
        double best = 1e300;
        for (int r = 0; r < rounds; ++r) {
            const double t = bench::time_round(work, n);
            if (t < best) best = t;
        }
        std::printf("%-26s %6.1f ns per field read\n", name, best);
        lua_pop(L, 2);
    }
    lua_pop(L, 1);

    LuaWork decode = field_work(L, workloads, "decode_protobuf");
    LuaWork decode_json = field_work(L, workloads, "decode_json");
    LuaWork encode = field_work(L, workloads, "encode_protobuf");
    LuaWork encode_json = field_work(L, workloads, "encode_json");
    const Pair decoding = race(decode, decode_json, calls_for(decode, round_ns), rounds);
    const Pair encoding = race(encode, encode_json, calls_for(encode, round_ns), rounds);
    lua_close(L);
    std::printf("decode  _decode into tables %8.0f ns | cjson.decode %8.0f ns\n", decoding.ours, decoding.peer);
    std::printf("encode  _wmessage_* %8.0f ns | cjson.encode %8.0f ns\n", encoding.ours, encoding.peer);
    std::printf("ratio decode_vs_cjson %.3f\n", decoding.peer / decoding.ours);
    std::printf("ratio encode_vs_cjson %.3f\n", encoding.peer / encoding.ours);
    return 0;
}
