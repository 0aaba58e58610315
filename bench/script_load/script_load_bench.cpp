// What a game pays to load a script: an enciphered script through the chunk loader
// (LuaStack::loadChunk with the cipher set: sign check, decipher, compile) against the same
// script in plain text through the same loader, in alternating rounds of one run.
//   bench-script-load [--quick]
// Ends with "ratio enciphered_vs_plain_NAME X" for each script size: the plain load's time
// over the enciphered load's (1 would mean deciphering is free).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "bench/common/harness.h"
#include "manual/lua_stack.h"
#include "manual/script_cipher_settings.h"
#include "manual/xxtea.h"

namespace {

// Game-like source: module tables, functions with locals, loops, calls and string literals.
std::string make_script(std::size_t bytes) {
    std::string script = "local M = {}\n";
    char text[512];
    for (int i = 0; script.size() < bytes; ++i) {
        std::snprintf(text, sizeof(text),
                      "M.items%d = {id = %d, name = \"item %d\", price = %d.5, tags = {\"a\", \"b\"}}\n"
                      "function M.update%d(self, dt)\n"
                      "  local total = 0\n"
                      "  for k = 1, #self.list do\n"
                      "    local entry = self.list[k]\n"
                      "    if entry.alive and entry.speed > %d then total = total + entry.speed * dt end\n"
                      "  end\n"
                      "  self:emit(\"updated%d\", total)\n"
                      "  return total\n"
                      "end\n",
                      i, i, i, i, i, i % 100, i);
        script += text;
    }
    return script + "return M\n";
}

std::string encipher(const std::string& plain, std::string_view key, std::string_view sign) {
    uint32_t length;
    unsigned char* cipher = xxtea_encrypt_buffer(reinterpret_cast<const unsigned char*>(plain.data()),
                                                 static_cast<uint32_t>(plain.size()),
                                                 reinterpret_cast<const unsigned char*>(key.data()),
                                                 static_cast<uint32_t>(key.size()), &length);
    if (!cipher) std::abort();
    std::string out(sign);
    out.append(reinterpret_cast<const char*>(cipher), length);
    std::free(cipher);
    return out;
}

bench::Work loads(engine::LuaStack* stack, const std::string& chunk) {
    lua_State* L = stack->getState();
    return bench::repeat([stack, L, &chunk] {
        if (stack->loadChunk(L, chunk.data(), static_cast<int>(chunk.size()), "bench") != 0) {
            std::fprintf(stderr, "load failed: %s\n", lua_tostring(L, -1));
            std::exit(1);
        }
        lua_settop(L, 0);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Timing timing = bench::timing_from(argc, argv);
    const std::string_view key = script_cipher_key();
    const std::string_view sign = script_cipher_sign();
    engine::LuaStack* stack = engine::LuaStack::createAttached(luaL_newstate());
    stack->setScriptCipher(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
                           reinterpret_cast<const unsigned char*>(sign.data()), static_cast<int>(sign.size()));

    const std::pair<const char*, std::size_t> sizes[] = {{"16kb", 16 << 10}, {"1mb", 1 << 20}};
    for (const auto& [name, bytes] : sizes) {
        const std::string plain = make_script(bytes);
        const std::string enciphered = encipher(plain, key, sign);
        bench::compare(std::string("enciphered_vs_plain_") + name, loads(stack, enciphered), loads(stack, plain),
                       timing);
    }
    return 0;
}
