// Random bytes behind the sign go through the chunk loader with the cipher on:
// whatever they decipher to, the load answers with a status and one value.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <lua.hpp>

#include "manual/lua_engine.h"
#include "manual/script_cipher_settings.h"
#include "manual/xxtea.h"

namespace {

engine::LuaStack* cipher_stack() {
    static engine::LuaStack* stack = [] {
        engine::LuaStack* s = engine::LuaEngine::getInstance()->getStack();
        s->resetStack();
        const std::string_view key = script_cipher_key();
        const std::string_view sign = script_cipher_sign();
        s->setScriptCipher(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
                           reinterpret_cast<const unsigned char*>(sign.data()), static_cast<int>(sign.size()));
        return s;
    }();
    return stack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LuaStack* stack = cipher_stack();
    lua_State* L = stack->getState();
    const std::string_view sign = script_cipher_sign();
    std::vector<char> chunk(sign.begin(), sign.end());
    chunk.insert(chunk.end(), data, data + size);
    const int status = stack->loadChunk(L, chunk.data(), static_cast<int>(chunk.size()), "fuzz");
    if (lua_gettop(L) != 1 || (status == 0) != (lua_isfunction(L, -1) != 0)) std::abort();
    lua_settop(L, 0);

    // The byte-level routine alone, with the key as long as the input allows.
    uint32_t length = 1;
    const uint32_t keyLength = size < 20 ? static_cast<uint32_t>(size) : 20;
    unsigned char* plain = xxtea_decrypt_buffer(data, static_cast<uint32_t>(size), data, keyLength, &length);
    if (plain && plain[length] != 0) std::abort();
    if (!plain && length != 0) std::abort();
    std::free(plain);
    return 0;
}
