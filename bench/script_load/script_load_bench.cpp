// Deciphering a 1 MB enciphered script against compiling the same script in
// plain text, side by side in one run:
//   ratio decipher_vs_compile X   (compile time / decipher time)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "manual/script_cipher_settings.h"
#include "manual/xxtea.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string make_script(std::size_t bytes) {
    std::string script;
    char line[128];
    for (int i = 0; script.size() < bytes; ++i) {
        std::snprintf(line, sizeof(line), "value%d = {index = %d, name = \"entry %d\", ratio = %d.5}\n", i, i, i, i);
        script += line;
    }
    return script;
}

template <class F>
double best_seconds(int repetitions, F&& run) {
    double best = 1e9;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int repetitions = quick ? 3 : 20;
    const std::string script = make_script(1 << 20);
    const std::string_view key = script_cipher_key();
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());

    uint32_t cipherLength;
    unsigned char* cipher = xxtea_encrypt_buffer(reinterpret_cast<const unsigned char*>(script.data()),
                                                 static_cast<uint32_t>(script.size()), keyBytes,
                                                 static_cast<uint32_t>(key.size()), &cipherLength);

    lua_State* L = luaL_newstate();
    const double compile = best_seconds(repetitions, [&] {
        if (luaL_loadbuffer(L, script.data(), script.size(), "plain") != 0) std::abort();
        lua_settop(L, 0);
    });
    const double decipher = best_seconds(repetitions, [&] {
        uint32_t plainLength;
        unsigned char* plain =
            xxtea_decrypt_buffer(cipher, cipherLength, keyBytes, static_cast<uint32_t>(key.size()), &plainLength);
        if (!plain || plainLength != script.size()) std::abort();
        std::free(plain);
    });
    lua_close(L);
    std::free(cipher);

    std::printf("compile  %.3f ms\ndecipher %.3f ms\n", compile * 1e3, decipher * 1e3);
    std::printf("ratio decipher_vs_compile %.2f\n", compile / decipher);
    return 0;
}
